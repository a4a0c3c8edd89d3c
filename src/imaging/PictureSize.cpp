#include "imaging/PictureSize.h"

namespace picturesize {

Exception TooLarge(long long width, long long height)
{
    return Exception("Picture too large to load (" + std::to_string(width) + " x " + std::to_string(height) +
                     " pixels)");
}

Exception NoMemory(const std::string& name)
{
    return Exception("Not enough memory to load " + (name.empty() ? std::string("the picture") : name));
}

}  // namespace picturesize
