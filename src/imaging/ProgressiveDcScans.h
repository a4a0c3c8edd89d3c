// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A progressive JPEG sends each component's coefficients in scans: first the DC values (the mean of
// every 8 x 8 block), then bands of AC coefficients, one component per AC scan. A decode that makes
// one pixel of each block of a component reads only its DC values, so that component's AC scans
// can be left out before the library spends its time decoding them.
namespace dcscans {

// Components by their place in the frame header: bit i stands for the i-th.
using ComponentSet = std::uint32_t;
constexpr int MaxComponents = 32;

// The file without the AC scans of the components in dcOnly; every marker, table and restart
// marker, every DC scan and DC refinement and every scan of the other components stays, byte for
// byte. Nothing when no scan would go, or when the data is anything but a complete, well-formed
// progressive Huffman-coded JPEG whose every coefficient arrives at full precision: truncated,
// damaged or unusual files go to the library whole, so that what it makes of them stays as it is.
std::optional<std::string> WithoutAcScans(std::string_view jpeg, ComponentSet dcOnly);

}  // namespace dcscans
