// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <cstdint>
#include <string>

// Reading pictures for thumbnails. Errors are the readers' Exceptions.
namespace thumbnailpicture {

// The thumbnail the cache keeps for a picture, by its kind (picturekind::OfFile): a JPEG, WebP or
// HEIF picture through the fitted loader (an 88 x 88 box, enlarging, sides rounded), a PNG or BMP
// by the truncating rule of ThumbnailSize.h, stretched plainly (a PNG as its rows are read, so it
// is never held whole). A null image for a name that is no picture's, and for a picture too thin
// to keep one pixel across. With autoRotate a JPEG, PNG or WebP is turned as its camera held it,
// its size ruled by the turned picture; a HEIF picture stands as its own transforms put it.
QImage MakeThumbnail(const std::string& path, bool autoRotate);

// The tile's own thumbnail of a picture when the cache has none: the whole picture stretched to
// thumbnailsize::Rounded, turned as the camera held it with autoRotate (after the stretch); a WebP
// or HEIF picture as MakeThumbnail makes it.
QImage TilePicture(const std::string& path, bool autoRotate);
// The most memory MakeThumbnail takes for the picture, as its reader tells from the header.
std::int64_t ThumbnailMemory(const std::string& path);

}  // namespace thumbnailpicture
