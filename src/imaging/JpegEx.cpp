#include "imaging/JpegEx.h"

#include "imaging/Fit.h"
#include "imaging/Picture.h"
#include "imaging/PictureSize.h"
#include "imaging/PngImage.h"
#include "imaging/ReusedImage.h"
#include "imaging/Stretch.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

namespace {

// Makes picture one of width x height pixels in the format (see ReuseOrAllocate), or throws an
// Exception when it is too large.
void MakePicture(QImage& picture, int width, int height, QImage::Format format)
{
    if (!picturesize::Fits(width, height)) throw picturesize::TooLarge(width, height);
    if (!ReuseOrAllocate(picture, width, height, format)) throw picturesize::NoMemory(width, height);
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
        if (holdsFileName_ && name == fileName_) {
            FitJpeg();
            return;
        }
        fileName_ = name;
        holdsFileName_ = false;
        const std::string extension = paths::ToLower(paths::ExtractFileExt(name));
        if (extension == ".jpg") {
            TJPEGImage::LoadFromFile(name);
            holdsFileName_ = true;
            FitJpeg();
        } else if (extension == ".png" || extension == ".bmp") {
            LoadBitmap(name, extension == ".png");
        } else {
            throw Exception("Cannot show " + name + ": only .jpg, .png and .bmp pictures can be loaded");
        }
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
        TJPEGImage::LoadFromMemory(std::move(data));
        FitJpeg();
    } catch (...) {
        Clear();
        throw;
    }
}

void TJPEGImageEx::FitJpeg()
{
    const TFit fit = FitToBox(Width(), Height(), boxWidth_, boxHeight_, Enlarge);
    SetScale(fit.scale);
    const QImage& decoded = Bitmap();
    // The stretch covers every pixel, so the last picture's memory serves when nobody shares it.
    // A shown copy keeps it shared until the next picture is shown; by then the one before it is
    // free again, so the two take turns.
    if (!picture_.isDetached()) std::swap(picture_, sparePicture_);
    MakePicture(picture_, fit.width, fit.height, QImage::Format_RGB32);
    ::StretchDraw(picture_, picture_.rect(), decoded);
    fittedWidth_ = fit.width;
    fittedHeight_ = fit.height;
    final_ = fit.smallerThanBox;
}

void TJPEGImageEx::LoadBitmap(const std::string& name, bool png)
{
    QImage picture;
    if (png) {
        TPngGraphic graphic;
        graphic.LoadFromFile(name);
        // Transparent parts show black, whatever the loader held before.
        picture = NewPicture(graphic.Width(), graphic.Height(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        graphic.Draw(picture, picture.rect());
    } else {
        TPicture reader;
        reader.LoadFromFile(name);
        picture = reader.Bitmap();
    }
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
    fittedWidth_ = fittedHeight_ = 0;
    final_ = false;
}
