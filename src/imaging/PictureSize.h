// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Exception.h"

#include <new>
#include <string>

// The limits of the pictures we hold and the errors of a picture too large or of memory running
// out, with one wording for every reader.
namespace picturesize {

// Most pixels a picture held whole (decoded, read or fitted) may have: 240 MB as 32-bit pixels.
// The resampler adds two working copies of up to 1.25 times that, so the largest picture the
// loader takes stays under 600 MB, well within what a desktop can give.
constexpr long long MaxPixels = 60'000'000;

inline bool Fits(long long width, long long height)
{
    return width >= 0 && height >= 0 && (width == 0 || height <= MaxPixels / width);
}

// "Picture too large to load (W x H pixels)"
Exception TooLarge(long long width, long long height);
// Throws TooLarge unless the picture Fits. Every reader asks it of what its decoder would hold
// whole, before the decoder allocates anything.
void RequireFits(long long width, long long height);
// "Not enough memory to load NAME"; a picture that is no file's is "the picture".
Exception NoMemory(const std::string& name);
// "Not enough memory for a picture of W x H pixels", where no file name is at hand.
Exception NoMemory(long long width, long long height);

// Runs the load, turning memory running out anywhere in it (an allocation our code checks, or
// one of the standard library's) into NoMemory(name).
template <class Load>
void NamingMemoryFailures(const std::string& name, Load&& load)
{
    try {
        load();
    } catch (const std::bad_alloc&) {
        throw NoMemory(name);
    }
}

}  // namespace picturesize
