// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/Graphic.h"
#include "imaging/PictureHeader.h"

#include <string>

// The header of a bitmap file (no EXIF: bitmaps carry none). Throws as TBitmap::LoadFromFile for a
// file that cannot be opened or holds no bitmap header.
PictureHeader ReadBitmapHeader(const std::string& fileName);

// A Windows bitmap (.bmp) held as a QImage in the pixel format the file gives, as far as QImage
// has one (24-bit files give Format_RGB32, palette files Format_Indexed8, ...).
class TBitmap : public TGraphic {
public:
    TBitmap() = default;
    const char* ClassName() const override { return "TBitmap"; }

    // Another TBitmap: copies its picture (QImage shares the pixels until one of them writes).
    void Assign(const TGraphic& source) override;
    // Stretches the bitmap into rect (nearest neighbour, no smoothing).
    void Draw(QImage& canvas, const QRect& rect) const override;
    bool Empty() const override { return image_.isNull(); }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }

    // Throws Exception("Error Opening File <name>!") when the file cannot be opened,
    // Exception("Invalid bitmap file <name>: <reason>") when it holds no readable bitmap,
    // "Picture too large to load (W x H pixels)" beyond the pixel limit and "Not enough memory to
    // load <name>" when memory runs out.
    void LoadFromFile(const std::string& fileName) override;
    // Writes the whole file or nothing; throws Exception("Error Writing File <name>!").
    void SaveToFile(const std::string& fileName) const override;

    const QImage& Image() const { return image_; }

private:
    QImage image_;
};
