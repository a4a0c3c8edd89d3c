// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"
#include "imaging/Graphic.h"

#include <QImage>
#include <cstdint>
#include <string>

// A picture whose decoder can deliver it smaller than its own size, or has smaller copies of it
// inside, so that a thumbnail or a fit never decodes more than it needs. The file is held whole;
// a load reads its header only, and the pixels are decoded on demand.
class TScaledGraphic : public TGraphic {
public:
    // Holds the file and reads its header; its name names the errors of this and later decodes.
    // Throws ReadPictureFile's errors and those of LoadFromMemory.
    void LoadFromFile(const std::string& fileName) override;
    // The same for a file's bytes already in memory; errors name "the picture". Throws
    // Exception("Error Reading File!") when the header is damaged, picturesize::TooLarge when
    // the picture claims a size no decode of it could hold, and std::bad_alloc.
    virtual void LoadFromMemory(std::string data) = 0;

    // As the picture stands: the format's own turns and crops applied.
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    bool Empty() const override { return width_ == 0; }
    // Bits per pixel of the source: its channels times its bits per sample.
    int SourceBits() const { return sourceBits_; }
    // The EXIF the file carries, as the format wraps it.
    const ExifBlock& Exif() const { return exif_; }

    // The picture at width x height when the format can give it at that size, else the smallest
    // copy of it that is at least that large, else whole: Format_RGB32, transparent parts drawn
    // over black. Throws picturesize::TooLarge when what is decoded passes the pixel limit,
    // std::bad_alloc when memory runs out, and Exception for a damaged file.
    virtual QImage Decode(int width, int height) const = 0;
    // The most memory Decode(width, height) takes, the file held aside, told by the header alone.
    virtual std::int64_t DecodeBytes(int width, int height) const = 0;

    // The whole picture, its top-left corner at rect's; transparent parts show black.
    void Draw(QImage& canvas, const QRect& rect) const override;
    // Refuses: these pictures are only read.
    void SaveToFile(const std::string& fileName) const override;

protected:
    struct Header {
        int width = 0;
        int height = 0;
        int sourceBits = 0;
        ExifBlock exif;
    };
    void SetHeader(Header header);
    // "Error Reading File!"
    [[noreturn]] static void ThrowDamaged();
    // The file named in messages, "the picture" for bytes that are no file's.
    const std::string& Name() const { return name_; }

    // Makes an opaque picture of width x height: throws TooLarge past the pixel limit,
    // std::bad_alloc without memory.
    static QImage NewPicture(int width, int height);
    // An opaque pixel of 8-bit samples drawn over black, by the rule PNG pictures are drawn by, so
    // that every kind shows its transparency alike.
    static QRgb OverBlack(int red, int green, int blue, int alpha)
    {
        return qRgb(red * alpha / 255, green * alpha / 255, blue * alpha / 255);
    }
    // Turns count pixels of red, green, blue and alpha bytes into opaque pixels over black; the
    // bytes may be the target row itself.
    static void StoreOverBlack(const unsigned char* rgba, int count, QRgb* target);

private:
    int width_ = 0;
    int height_ = 0;
    int sourceBits_ = 0;
    ExifBlock exif_;
    std::string name_ = "the picture";
};
