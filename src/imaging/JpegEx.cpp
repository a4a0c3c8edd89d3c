// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/JpegEx.h"

#include "imaging/Exif.h"
#include "imaging/Fit.h"
#include "imaging/Orientation.h"
#include "imaging/Picture.h"
#include "imaging/PictureSize.h"
#include "imaging/PngFit.h"
#include "imaging/ReusedImage.h"
#include "imaging/Stretch.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <new>

namespace {

// Makes picture one of width x height pixels in the format (see ReuseOrAllocate); throws an
// Exception when it is too large and std::bad_alloc when there is no memory for it.
void MakePicture(QImage& picture, int width, int height, QImage::Format format)
{
    if (!picturesize::Fits(width, height)) throw picturesize::TooLarge(width, height);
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
            const std::string extension = paths::LowerFileExt(name);
            if (extension == ".jpg") {
                TJPEGImage::LoadFromFile(name);
                loadedExif_ = Exif();
                holdsFileName_ = true;
                FitJpeg();
            } else if (extension == ".png" || extension == ".bmp") {
                LoadBitmap(name, extension == ".png");
            } else {
                throw Exception("Cannot show " + name + ": only .jpg, .png and .bmp pictures can be loaded");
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
            loadedExif_ = Exif();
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
    reader.LoadFromFile(name);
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

void TJPEGImageEx::Clear()
{
    picture_ = QImage();
    unturned_ = QImage();
    loadedExif_ = {};
    orientation_ = 1;
    fittedWidth_ = fittedHeight_ = 0;
    final_ = false;
}
