// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegEx.h"

#include "imaging/Exif.h"
#include "imaging/Fit.h"
#include "imaging/Orientation.h"
#include "imaging/Picture.h"
#include "imaging/PictureKind.h"
#include "imaging/PictureSize.h"
#include "imaging/PngFit.h"
#include "imaging/ReusedImage.h"
#include "imaging/ScaledGraphic.h"
#include "imaging/Stretch.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <new>

namespace {

// Makes picture one of width x height pixels in the format (see ReuseOrAllocate); throws an
// Exception when it is too large and std::bad_alloc when there is no memory for it.
void MakePicture(QImage& picture, int width, int height, QImage::Format format)
{
    picturesize::RequireFits(width, height);
    if (!ReuseOrAllocate(picture, width, height, format)) throw std::bad_alloc();
}

QImage NewPicture(int width, int height, QImage::Format format)
{
    QImage picture;
    MakePicture(picture, width, height, format);
    return picture;
}

}  // namespace

TJPEGImageEx::TJPEGImageEx(int boxWidth, int boxHeight) : boxWidth_(boxWidth), boxHeight_(boxHeight) {}

void TJPEGImageEx::SetBoxSize(int width, int height)
{
    boxWidth_ = width;
    boxHeight_ = height;
}

void TJPEGImageEx::LoadFromFile(const std::string& name)
{
    try {
        picturesize::NamingMemoryFailures(name, [&] {
            if (holdsFileName_ && name == fileName_) {
                FitJpeg();
                return;
            }
            fileName_ = name;
            holdsFileName_ = false;
            decoded_ = QImage();
            // A JPEG's name is the common case: its bytes are read once, and tell its kind.
            const bool jpegName = picturekind::OfName(name) == picturekind::Kind::Jpeg;
            const picturekind::Kind kind = jpegName ? LoadFromFileOfItsKind(name) : picturekind::OfFile(name);
            switch (kind) {
                case picturekind::Kind::Jpeg:
                    // A JPEG under another kind's name is read only now that its content told.
                    if (!jpegName) TJPEGImage::LoadFromFile(name);
                    holdsFileName_ = true;
                    FitJpeg();
                    break;
                case picturekind::Kind::Png:
                case picturekind::Kind::Bmp:
                    LoadBitmap(name, kind == picturekind::Kind::Png);
                    break;
                case picturekind::Kind::Webp:
                case picturekind::Kind::Heif:
                    LoadScaled(name, kind);
                    break;
                case picturekind::Kind::None:
                    throw Exception("Cannot show " + name +
                                    ": only JPEG, PNG, BMP, WebP, HEIF and AVIF pictures can be loaded");
            }
        });
    } catch (...) {
        Clear();
        throw;
    }
}

void TJPEGImageEx::LoadFromMemory(std::string data)
{
    fileName_.clear();
    holdsFileName_ = false;
    try {
        picturesize::NamingMemoryFailures("", [&] {
            TJPEGImage::LoadFromMemory(std::move(data));
            FitJpeg();
        });
    } catch (...) {
        Clear();
        throw;
    }
}

int TJPEGImageEx::TurnOf(const ExifBlock& exif) const
{
    return AutoRotate ? ExifOrientation(exif) : 1;
}

void TJPEGImageEx::FitJpeg()
{
    // From the data held, so that a refit of the same file after a failed one turns it as before.
    loadedExif_ = Exif();
    orientation_ = TurnOf(loadedExif_);
    // The scale is chosen for the turned box: the fit is the turned picture's.
    const QSize standing = orientation::Turned(QSize(Width(), Height()), orientation_);
    const TFit fit = FitToBox(standing.width(), standing.height(), boxWidth_, boxHeight_, Enlarge);
    const QSize stored = orientation::Turned(QSize(fit.width, fit.height), orientation_);
    SetScale(fit.scale);
    const QImage& decoded = Bitmap();
    // The stretch covers every pixel, so the last picture's memory serves when nobody shares it.
    // A shown copy keeps it shared until the next picture is shown; by then the one before it is
    // free again, so the two take turns.
    QImage& fitted = orientation_ == 1 ? picture_ : unturned_;
    if (orientation_ == 1) unturned_ = QImage();
    if (!fitted.isDetached()) std::swap(fitted, sparePicture_);
    MakePicture(fitted, stored.width(), stored.height(), QImage::Format_RGB32);
    ::StretchDraw(fitted, fitted.rect(), decoded);
    if (orientation_ != 1) picture_ = orientation::Turned(unturned_, orientation_);
    fittedWidth_ = fit.width;
    fittedHeight_ = fit.height;
    final_ = fit.smallerThanBox;
    // Only a resample draws over the picture as stored; a final one is never resampled.
    if (final_) unturned_ = QImage();
}

void TJPEGImageEx::LoadBitmap(const std::string& name, bool png)
{
    // The memory of the picture before goes first, so that the two are never held together.
    picture_ = QImage();
    unturned_ = QImage();
    loadedExif_ = {};
    orientation_ = 1;
    if (png) {
        // Transparent parts show black, whatever the loader held before. The eXIf chunk comes with
        // the header, before the size is asked.
        picture_ = FitPngFile(
            name,
            [this](int width, int height) {
                orientation_ = TurnOf(loadedExif_);
                return orientation::FitTurned(QSize(width, height), orientation_, [this](QSize standing) {
                    const TFit fit = FitToBox(standing.width(), standing.height(), boxWidth_, boxHeight_, Enlarge);
                    return QSize(fit.width, fit.height);
                });
            },
            &loadedExif_);
        picture_ = orientation::Turned(picture_, orientation_);
        final_ = true;
        return;
    }
    TPicture reader;
    reader.LoadFromFile(name, picturekind::Kind::Bmp);
    QImage picture = reader.Bitmap();
    const TFit fit = FitToBox(picture.width(), picture.height(), boxWidth_, boxHeight_, Enlarge);
    if (fit.width != picture.width() || fit.height != picture.height()) {
        QImage fitted = NewPicture(fit.width, fit.height, picture.format());
        fitted.setColorTable(picture.colorTable());
        ::StretchDraw(fitted, fitted.rect(), picture);
        picture = std::move(fitted);
    }
    picture_ = std::move(picture);
    final_ = true;
}

void TJPEGImageEx::LoadScaled(const std::string& name, picturekind::Kind kind)
{
    picture_ = QImage();
    unturned_ = QImage();
    TPicture reader;
    reader.LoadFromFile(name, kind);
    const auto& graphic = dynamic_cast<const TScaledGraphic&>(*reader.Graphic());
    loadedExif_ = graphic.Exif();
    // A HEIF item's EXIF never turns it (ExifOrientation): libheif has turned it by its own boxes.
    orientation_ = TurnOf(loadedExif_);
    // Fitted as it stands, decoded and stretched as stored, turned last, as a JPEG is.
    const QSize standing = orientation::Turned(QSize(graphic.Width(), graphic.Height()), orientation_);
    const TFit fit = FitToBox(standing.width(), standing.height(), boxWidth_, boxHeight_, Enlarge);
    const QSize stored = orientation::Turned(QSize(fit.width, fit.height), orientation_);
    QImage decoded = graphic.Decode(stored.width(), stored.height());
    fittedWidth_ = fit.width;
    fittedHeight_ = fit.height;
    QImage fitted;
    if (decoded.size() == stored) {
        // The decoder reduced it itself, averaging what it left out: nothing is left to resample.
        fitted = std::move(decoded);
        final_ = true;
    } else {
        fitted = NewPicture(stored.width(), stored.height(), QImage::Format_RGB32);
        ::StretchDraw(fitted, fitted.rect(), decoded);
        final_ = fit.smallerThanBox;
        if (!final_) decoded_ = std::move(decoded);
    }
    if (orientation_ == 1) {
        picture_ = std::move(fitted);
    } else {
        picture_ = orientation::Turned(fitted, orientation_);
        // Only a resample draws over the picture as stored; a final one is never resampled.
        if (!final_) unturned_ = std::move(fitted);
    }
}

void TJPEGImageEx::Clear()
{
    picture_ = QImage();
    decoded_ = QImage();
    unturned_ = QImage();
    loadedExif_ = {};
    orientation_ = 1;
    fittedWidth_ = fittedHeight_ = 0;
    final_ = false;
}
