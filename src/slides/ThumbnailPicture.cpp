// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailPicture.h"

#include "imaging/Bitmap.h"
#include "imaging/JpegEx.h"
#include "imaging/Picture.h"
#include "imaging/PictureKind.h"
#include "imaging/PictureSize.h"
#include "imaging/PngFit.h"
#include "imaging/Stretch.h"
#include "platform/Paths.h"
#include "slides/ThumbnailSize.h"

namespace thumbnailpicture {

namespace {

QImage NewBitmap(int width, int height)
{
    if (!picturesize::Fits(width, height)) throw picturesize::TooLarge(width, height);
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (bitmap.isNull() && width > 0 && height > 0) throw picturesize::NoMemory(width, height);
    return bitmap;
}

}  // namespace

QImage ReadPicture(const std::string& path)
{
    // Every tile reads its cache file here: a JPEG's name costs no more than the one read.
    if (picturekind::OfName(path) == picturekind::Kind::Jpeg) {
        TJPEGImage jpeg;
        if (jpeg.LoadFromFileOfItsKind(path) == picturekind::Kind::Jpeg) return jpeg.Bitmap();
    } else if (picturekind::OfFile(path) == picturekind::Kind::Jpeg) {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(path);
        return jpeg.Bitmap();
    }
    TPicture picture;
    picture.LoadFromFile(path);
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(picture.Graphic())) return bitmap->Image();
    // A graphic that is no bitmap (a PNG) draws itself at its own size; what it leaves
    // transparent shows black, as in the fitted loader.
    QImage canvas = NewBitmap(picture.Width(), picture.Height());
    canvas.fill(Qt::black);
    picture.Graphic()->Draw(canvas, canvas.rect());
    return canvas;
}

QImage MakeThumbnail(const std::string& path)
{
    const picturekind::Kind kind = picturekind::OfFile(path);
    if (kind == picturekind::Kind::Jpeg || kind == picturekind::Kind::Webp || kind == picturekind::Kind::Heif) {
        TJPEGImageEx loader(thumbnailsize::Box, thumbnailsize::Box);
        loader.Enlarge = true;
        loader.LoadFromFile(path);
        return loader.Picture();
    }
    if (kind == picturekind::Kind::Png) {
        // Row by row: only the rows the stretch takes are kept, never the whole picture.
        QImage thumbnail;
        picturesize::NamingMemoryFailures(path, [&] {
            thumbnail = FitPngFile(path, [](int width, int height) { return thumbnailsize::Truncated(width, height); });
        });
        return thumbnail;
    }
    if (kind != picturekind::Kind::Bmp) return {};
    const QImage picture = ReadPicture(path);
    const QSize size = thumbnailsize::Truncated(picture.width(), picture.height());
    if (size.isEmpty()) return {};
    QImage thumbnail = NewBitmap(size.width(), size.height());
    StretchDraw(thumbnail, thumbnail.rect(), picture);
    return thumbnail;
}

}  // namespace thumbnailpicture
