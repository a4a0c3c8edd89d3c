// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// A program that only carries version information, for the about box's tests to read.
int main()
{
    return 0;
}
