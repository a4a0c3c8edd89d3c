// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"
#include "imaging/PictureKind.h"

#include <QImage>
#include <QRect>
#include <string>

// A JPEG picture over libjpeg: holds the compressed file, knows its size from the header and
// decodes it on demand at 1/1, 1/2, 1/4 or 1/8 of its size. Errors are Exceptions: a fatal libjpeg
// error has the text "JPEG error #N" with libjpeg's message code; libjpeg's warnings are ignored.
// A picture beyond the pixel limit or libjpeg's memory limit (picturesize, JpegLibraryMemoryLimit)
// is refused as "Picture too large to load (W x H pixels)"; memory running out throws
// std::bad_alloc, which the fitted loader names with the file.
class TJPEGImage {
public:
    TJPEGImage();
    virtual ~TJPEGImage();
    TJPEGImage(const TJPEGImage&) = delete;
    TJPEGImage& operator=(const TJPEGImage&) = delete;

    // Holds the whole file in memory and parses its header only; the scale stays as it was and a
    // bitmap decoded from earlier data is dropped. Throws Exception("Error Opening File <name>!")
    // when the file cannot be read, or "JPEG error #N" for a header libjpeg rejects. After a
    // failed load the picture is empty.
    virtual void LoadFromFile(const std::string& fileName);
    // The same, unless the file's first bytes say it is a picture of another kind read here (a PNG
    // saved as ".jpg"): then nothing is held and that kind is returned, for its own reader to
    // read. Kind::Jpeg after a load. The file is opened once either way.
    picturekind::Kind LoadFromFileOfItsKind(const std::string& fileName);
    // The same for JPEG data already in memory.
    virtual void LoadFromMemory(std::string data);

    bool Empty() const { return data_.empty(); }
    // Full size, from the header (0 when empty).
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Grayscale() const { return grayscale_; }
    // The EXIF the header read found (JpegHeader::exif); unparsed.
    const ExifBlock& Exif() const { return exif_; }

    // Decoding scale denominator: 1, 2, 4 or 8 (anything else throws Exception). Changing it drops
    // the decoded bitmap; setting the value it already has does nothing.
    int Scale() const { return scale_; }
    void SetScale(int denominator);

    // Decodes now if needed (block smoothing on, accurate integer DCT) and returns the bitmap, which
    // stays until the next load or scale change: colour as Format_RGB32 (four-ink CMYK files too,
    // turned into colour), grey as Format_Grayscale8,
    // libjpeg's output size at the scale (full size divided by the scale, rounded up). A null image
    // when empty. The next decode may write into its memory; a copy taken of it stays as it is.
    const QImage& Bitmap();

    // Nearest-neighbour stretch of the decoded bitmap into rect of canvas, decoding first if needed.
    void StretchDraw(QImage& canvas, const QRect& rect);

private:
    // Reads the file into the data held, dropping the picture before; holds nothing after a failure.
    void HoldFile(const std::string& fileName);
    // Parses the header of the data held; a header libjpeg rejects throws and empties the picture.
    void ReadHeader();
    // The bitmap and what the header told go; the data is left for the load to replace.
    void DropPicture();
    // The bitmap goes, its memory stays for the next decode of the same size.
    void DropBitmap();
    void Decode();

    std::string data_;
    int width_ = 0;
    int height_ = 0;
    bool grayscale_ = false;
    bool progressive_ = false;
    ExifBlock exif_;
    int scale_ = 1;
    QImage bitmap_;
    // The bitmap dropped last, kept for its memory: the next decode writes into it when no copy of
    // it lives elsewhere.
    QImage spareBitmap_;
};
