// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PictureSize.h"

namespace picturesize {

namespace {

// Builds the exceptions that readers throw for a picture past the pixel limit or for memory that
// ran out. The functions return them and leave the throw to the caller; SizeText gives both
// messages with a size the same form.
std::string SizeText(long long width, long long height)
{
    return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

Exception TooLarge(long long width, long long height)
{
    return Exception("Picture too large to load (" + SizeText(width, height) + " pixels)");
}

void RequireFits(long long width, long long height)
{
    if (!Fits(width, height)) throw TooLarge(width, height);
}

Exception NoMemory(const std::string& name)
{
    return Exception("Not enough memory to load " + (name.empty() ? std::string("the picture") : name));
}

Exception NoMemory(long long width, long long height)
{
    return Exception("Not enough memory for a picture of " + SizeText(width, height) + " pixels");
}

}  // namespace picturesize
