// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// WebP, HEIC and AVIF pictures made on the fly by libwebp's and libheif's own encoders, so that
// no binary picture lives in the sources and each test says what its picture holds.
namespace formatpictures {

// A still WebP of the picture: lossless (every pixel exact) unless a quality is given; alpha is
// kept when the picture has any.
std::string Webp(const QImage& picture, int lossyQuality = 0);
// An animated WebP showing the frames one after another (all of one size).
std::string AnimatedWebp(const std::vector<QImage>& frames);
// The WebP with an EXIF chunk holding the bytes.
std::string WithExifChunk(const std::string& webp, const std::string& exif);

struct HeifOptions {
    bool avif = false;
    // 8, or 10 for deeper samples (HEIC only: Debian 12's AV1 encoder stops on them).
    int bitDepth = 8;
    // Stored with irot/imir boxes of this EXIF-style orientation, so that a reader honouring them
    // shows the picture turned (6: a quarter turn clockwise).
    int orientation = 1;
    // An embedded thumbnail fitted into a square of this side; 0 for none.
    int thumbnailBox = 0;
    // The picture the thumbnail is made from (larger than its box), when not the primary itself:
    // one of another colour or shape.
    QImage thumbnail;
    // EXIF given as a bare TIFF block, stored as the file's Exif item.
    std::string exif;
    // Alpha is kept when the picture has any.
};
// A HEIC (or AVIF) of the picture at a high quality, close to but not exactly its pixels.
std::string Heif(const QImage& picture, const HeifOptions& options = {});

// The picture as a file of the type a lower-case extension (".webp", ".png", ".jpe") names: WebP,
// HEIC and AVIF made as above, the rest by Qt's writers; nothing when no writer knows the type.
std::optional<std::string> Encoded(const QImage& picture, std::string_view extension);

// The HEIF bytes with every ispe box (the coded picture's and the one it is cropped to) claiming
// width x height; empty when there is none.
std::string WithClaimedSize(std::string heif, unsigned width, unsigned height);
// The HEIF bytes with the grid the picture is put together from (libheif writes one around every
// picture, in the meta box's idat) claiming a canvas of width x height, while the size the file
// declares for the picture stays; empty when there is no such grid.
std::string WithGridCanvas(std::string heif, unsigned short width, unsigned short height);

// A bare TIFF block (little-endian) whose first IFD holds only an Orientation of the value.
std::string TiffWithOrientation(int orientation);

// Each channel of every pixel within tolerance of the other picture's (same size).
bool Near(const QImage& a, const QImage& b, int tolerance);

}  // namespace formatpictures
