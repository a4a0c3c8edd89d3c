// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// The most memory the fitted loader takes to fit the picture at path into a box, told by the
// picture's header alone, so that loads running side by side can share what the process may use.
// Each reader answers for its own way of decoding: a progressive JPEG the coefficients its decode
// at the chosen scale holds (all of them, or the few a thumbnail reads) beside its decoded picture,
// a baseline one its decoded picture at that scale, a PNG a row (an interlaced one every
// row), a BMP its whole picture, a WebP the size it is decoded at, a HEIF picture the thumbnail or
// primary picture it is decoded from, or its largest canvas. Every picture goes by its content
// (picturekind::OfFile). 0 when the header cannot be read: the load meets that error itself.
std::int64_t FitMemoryBytes(const std::string& path, int boxWidth, int boxHeight);
