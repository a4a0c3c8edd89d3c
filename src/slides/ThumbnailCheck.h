// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <string>

namespace thumbnailcheck {

// A thumbnail file's bytes hold a whole JPEG of at most 88 x 88 pixels that libjpeg reads without
// a single complaint: a file cut short, written over or damaged anywhere inside is refused, so
// the cache makes it again instead of showing grey or garbled pixels. Its first comment segment
// must be the marker of the rule it was made under (see thumbnailpath::RuleMarker), so that one
// made under another rule, or before rules were marked, is made again too.
bool IsWholeThumbnail(const std::string& bytes, const std::string& marker);

// The picture of a thumbnail file IsWholeThumbnail accepts, decoded in the same pass as the check
// (a tile on screen reads its file once), as TJPEGImage decodes it; a null image for a file it
// refuses.
QImage WholeThumbnail(const std::string& bytes, const std::string& marker);

}  // namespace thumbnailcheck
