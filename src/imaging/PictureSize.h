#pragma once

#include "platform/Exception.h"

// The errors of a picture too large to hold, with one wording for every reader.
namespace picturesize {

// Most pixels a decoded or fitted picture may have: 1 GiB as 32-bit pixels.
constexpr long long MaxPixels = 1LL << 28;

inline bool Fits(long long width, long long height)
{
    return width * height <= MaxPixels;
}

// "Picture too large to load (W x H pixels)"
Exception TooLarge(long long width, long long height);
// "Not enough memory for a picture of W x H pixels"
Exception NoMemory(long long width, long long height);

}  // namespace picturesize
