// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/ThumbnailPicture.h"

#include "imaging/Bitmap.h"
#include "imaging/Exif.h"
#include "imaging/FitMemory.h"
#include "imaging/JpegEx.h"
#include "imaging/Orientation.h"
#include "imaging/Picture.h"
#include "imaging/PictureKind.h"
#include "imaging/PictureSize.h"
#include "imaging/PngFit.h"
#include "imaging/Stretch.h"
#include "slides/ThumbnailSize.h"

namespace thumbnailpicture {

namespace {

QImage NewBitmap(int width, int height)
{
    picturesize::RequireFits(width, height);
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (bitmap.isNull() && width > 0 && height > 0) throw picturesize::NoMemory(width, height);
    return bitmap;
}

// A picture that is no JPEG, read by TPicture. Its callers have told the kind already, so the
// file is not looked into again here.
QImage ReadPicture(const std::string& path, picturekind::Kind kind)
{
    TPicture picture;
    picture.LoadFromFile(path, kind);
    if (const auto* bitmap = dynamic_cast<const TBitmap*>(picture.Graphic())) return bitmap->Image();
    // A graphic that is no bitmap (a PNG) draws itself at its own size; what it leaves
    // transparent shows black, as in the fitted loader.
    QImage canvas = NewBitmap(picture.Width(), picture.Height());
    canvas.fill(Qt::black);
    picture.Graphic()->Draw(canvas, canvas.rect());
    return canvas;
}

}  // namespace

// A PNG fitted as it is read, by the size rule, turned as the camera held it with autoRotate.
QImage FitPngTurned(const std::string& path, bool autoRotate, QSize (*rule)(int width, int height))
{
    // Row by row: only the rows the stretch takes are kept, never the whole picture.
    QImage fitted;
    int turn = 1;
    picturesize::NamingMemoryFailures(path, [&] {
        ExifBlock exif;
        fitted = FitPngFile(
            path,
            [&](int width, int height) {
                turn = autoRotate ? ExifOrientation(exif) : 1;
                return orientation::FitTurned(QSize(width, height), turn, [rule](QSize standing) {
                    return rule(standing.width(), standing.height());
                });
            },
            &exif);
        fitted = orientation::Turned(fitted, turn);
    });
    return fitted;
}

QImage MakeThumbnail(const std::string& path, bool autoRotate)
{
    const picturekind::Kind kind = picturekind::OfFile(path);
    if (kind == picturekind::Kind::Jpeg || kind == picturekind::Kind::Webp || kind == picturekind::Kind::Heif) {
        TJPEGImageEx loader(thumbnailsize::Box, thumbnailsize::Box);
        loader.Enlarge = true;
        loader.AutoRotate = autoRotate;
        loader.LoadFromFile(path);
        return loader.Picture();
    }
    if (kind == picturekind::Kind::Png) return FitPngTurned(path, autoRotate, thumbnailsize::Truncated);
    if (kind != picturekind::Kind::Bmp) return {};
    const QImage picture = ReadPicture(path, kind);
    const QSize size = thumbnailsize::Truncated(picture.width(), picture.height());
    if (size.isEmpty()) return {};
    QImage thumbnail = NewBitmap(size.width(), size.height());
    StretchDraw(thumbnail, thumbnail.rect(), picture);
    return thumbnail;
}

std::int64_t ThumbnailMemory(const std::string& path)
{
    return FitMemoryBytes(path, thumbnailsize::Box, thumbnailsize::Box);
}

QImage TilePicture(const std::string& path, bool autoRotate)
{
    const picturekind::Kind kind = picturekind::OfFile(path);
    if (kind == picturekind::Kind::Png) return FitPngTurned(path, autoRotate, thumbnailsize::Rounded);
    // Reduced by their decoders as the cache's thumbnails are, never decoded whole for a tile.
    if (kind == picturekind::Kind::Webp || kind == picturekind::Kind::Heif) return MakeThumbnail(path, autoRotate);
    int turn = 1;
    QImage picture;
    if (kind == picturekind::Kind::Jpeg) {
        TJPEGImage jpeg;
        jpeg.LoadFromFile(path);
        turn = autoRotate ? ExifOrientation(jpeg.Exif()) : 1;
        picture = jpeg.Bitmap();
    } else {
        picture = ReadPicture(path, kind);
    }
    const QSize size = orientation::FitTurned(picture.size(), turn, [](QSize standing) {
        return thumbnailsize::Rounded(standing.width(), standing.height());
    });
    QImage bitmap(size, QImage::Format_RGB32);
    if (bitmap.isNull()) return bitmap;
    StretchDraw(bitmap, bitmap.rect(), picture);
    return orientation::Turned(bitmap, turn);
}

}  // namespace thumbnailpicture
