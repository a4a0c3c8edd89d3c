// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

// What libjpeg is to decode of a JPEG at 1/scale when it need not have the whole file: at 1/8 the
// inverse DCT makes one pixel of each block of most components from its DC value alone, and in a
// progressive file the AC scans of those components are most of its bytes and decoding time. The
// stream without them (see dcscans::WithoutAcScans), or nothing when the file itself is to be
// decoded. A stream made here is decoded with block smoothing off: libjpeg would take the missing
// scans for detail still to come and estimate it, DC values included; with every scan there, as in
// the file, it smooths nothing, so both decodes give the same pixels.
std::optional<std::string> DcOnlyStream(const std::string& jpeg, int scale);
