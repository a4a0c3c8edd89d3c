// A program that only carries version information, for the about box's tests to read.
int main()
{
    return 0;
}
