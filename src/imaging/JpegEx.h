// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/JpegImage.h"

#include <QImage>
#include <string>

// The fitted image loader: turns a JPEG, PNG, BMP, WebP or HEIF (HEIC, AVIF) file into a picture
// that fits a box. A file is read by its content where that is another of these kinds than its
// name says (picturekind::OfFile). A JPEG is decoded at the coarsest scale that still gives at
// least the fitted size and stretched plainly (nearest neighbour); Resample() then replaces that
// quick result with a high-quality one. A WebP is decoded by libwebp at the fitted size; a HEIF
// picture from the smallest of its embedded thumbnails that covers the fitted size, else whole,
// then stretched and resampled like a JPEG. One loader may be reused for a sequence of files.
class TJPEGImageEx : public TJPEGImage {
public:
    TJPEGImageEx(int boxWidth, int boxHeight);

    // The new box counts from the next LoadFromFile on; the current result keeps its size.
    void SetBoxSize(int width, int height);
    // A picture smaller than the box in both directions is enlarged to touch it; when false it
    // keeps its own size.
    bool Enlarge = true;
    // JPEG, PNG and WebP pictures are turned as their camera held them (the EXIF Orientation): the
    // fit is decided on the turned size, the file decoded and stretched as stored, and the small
    // result turned last. When false every picture stands as stored. HEIF pictures stand as their
    // own transforms put them either way.
    bool AutoRotate = true;

    // Loads and fits the file. The name of the JPEG last loaded is not read again: its held data
    // is refitted to the current box. PNG and BMP files are read every time. FileName() is set
    // before anything is read, so it also names a load that failed; after a failure the result is
    // empty (FittedWidth() 0, Final() false). A name that is no picture's (picturekind::OfName)
    // throws an Exception naming the file; so does memory running out ("Not enough
    // memory to load <name>"). A PNG is fitted as it is read, without holding the whole picture.
    void LoadFromFile(const std::string& name) override;
    // Loads and fits JPEG data that is no file's; FileName() becomes empty.
    void LoadFromMemory(std::string data) override;
    // High-quality resampling of a JPEG result; does nothing when Final() or nothing is fitted.
    // When memory runs out the quick result stays, marked final.
    void Resample();

    // The result needs no resampling: a JPEG or HEIF picture smaller than the box, a PNG, BMP or
    // WebP, or resampled.
    bool Final() const { return final_; }
    const std::string& FileName() const { return fileName_; }
    // Format_RGB32 for JPEG and PNG files (transparent parts of a PNG show black); a BMP keeps the
    // format it was read in. A JPEG load writes into the last picture's memory unless a copy of it
    // lives elsewhere, so keep a copy, not a reference, of a picture that must outlast the next load.
    const QImage& Picture() const { return picture_; }
    // The EXIF the last picture's read found (a JPEG's APP1, a PNG's eXIf, a WebP's EXIF chunk, a
    // HEIF's Exif item), unparsed; none for BMP.
    const ExifBlock& LoadedExif() const { return loadedExif_; }
    // The turn the last load applied (1 when none, see orientation::Turned).
    int Orientation() const { return orientation_; }
    // The fitted size of the last JPEG, WebP or HEIF load, as the picture stands (PNG and BMP loads
    // leave it as it was).
    int FittedWidth() const { return fittedWidth_; }
    int FittedHeight() const { return fittedHeight_; }
    int BoxWidth() const { return boxWidth_; }
    int BoxHeight() const { return boxHeight_; }

private:
    void FitJpeg();
    // Resample's work on a colour picture; std::bad_alloc when memory runs out before Picture()
    // is touched.
    void ResampleColour();
    void LoadBitmap(const std::string& name, bool png);
    void LoadScaled(const std::string& name, picturekind::Kind kind);
    // The empty result a failed load leaves.
    void Clear();

    // The turn for the held picture under the current setting.
    int TurnOf(const ExifBlock& exif) const;

    bool final_ = false;
    QImage picture_;
    // A turned picture as fitted before its turn, kept for Resample to draw over until it is final.
    QImage unturned_;
    ExifBlock loadedExif_;
    int orientation_ = 1;
    // The picture before, whose memory the next JPEG fit takes when a copy still shares picture_.
    QImage sparePicture_;
    int fittedWidth_ = 0;
    int fittedHeight_ = 0;
    int boxWidth_;
    int boxHeight_;
    std::string fileName_;
    // The decoded picture of a WebP or HEIF load that Resample reduces; a JPEG's is its Bitmap().
    QImage decoded_;
    // The JPEG data held is that of fileName_, so the same name needs no reading.
    bool holdsFileName_ = false;
};
