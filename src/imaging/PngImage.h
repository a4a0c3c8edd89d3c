// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/PngLibrary.h"

#include <cstdio>

// A decoded PNG picture, shared between graphics by reference counting. The rows lie one after
// another, top row first, each Width() * BytesPerPixel() bytes with no gap. Samples are as the
// file's colour type gives them after expansion: grey (1 byte), grey + alpha (2), RGB (3) or
// RGBA (4), twice as many bytes with 16-bit samples (least significant byte first). The alpha is
// inverted: 0 is opaque, 255 (65535) fully transparent.
class TPngImage {
public:
    TPngImage() = default;
    TPngImage(const TPngImage&) = delete;
    TPngImage& operator=(const TPngImage&) = delete;

    // Adds a holder and returns this image.
    TPngImage* AddRef();
    // Drops a holder; the last one destroys the image.
    void Release();

    int BitDepth() const { return layout_.bitDepth; }
    int BytesPerPixel() const { return layout_.bytesPerPixel; }
    int ColourType() const { return layout_.colourType; }
    int Height() const { return layout_.height; }
    int Width() const { return layout_.width; }
    // nullptr for a picture of no pixels.
    const unsigned char* Pixels() const { return pixels_; }
    const unsigned char* Row(int y) const { return rows_[y]; }
    const pnglibrary::Layout& Layout() const { return layout_; }
    int RefCount() const { return refCount_; }

private:
    friend class TPngGraphic;
    enum class ReadStatus { Ok, Failed, TooLarge };

    ~TPngImage();
    // Frees the pixels and sets every size to 0.
    void Clear();
    // Replaces the picture with the PNG data of the stream.
    ReadStatus ReadFrom(std::FILE* stream);
    // The libpng part of ReadFrom, behind its setjmp: nothing with a destructor may live here.
    ReadStatus ReadWithLibrary(png_struct_def* png, png_info_def* info, std::FILE* stream);
    // Writes the picture as PNG data; false when libpng fails.
    bool WriteTo(std::FILE* stream) const;
    bool WriteWithLibrary(png_struct_def* png, png_info_def* info, std::FILE* stream) const;

    pnglibrary::Layout layout_;
    // Plain malloc'd blocks: the reader fills them between setjmp and longjmp.
    unsigned char* pixels_ = nullptr;
    unsigned char** rows_ = nullptr;
    int refCount_ = 1;
};
