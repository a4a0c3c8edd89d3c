// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PictureHeader.h"

#include "imaging/Bitmap.h"
#include "imaging/JpegHeader.h"
#include "imaging/Picture.h"
#include "imaging/PngFit.h"
#include "imaging/ScaledGraphic.h"

PictureHeader ReadPictureHeader(const std::string& fileName, picturekind::Kind kind)
{
    switch (kind) {
        case picturekind::Kind::Jpeg: {
            JpegHeader jpeg = ReadJpegHeader(fileName);
            return {jpeg.width, jpeg.height, 0, std::move(jpeg.exif)};
        }
        case picturekind::Kind::Png:
            return ReadPngHeader(fileName);
        case picturekind::Kind::Bmp:
            return ReadBitmapHeader(fileName);
        case picturekind::Kind::Webp:
        case picturekind::Kind::Heif: {
            // The header alone: nothing is decoded.
            TPicture picture;
            picture.LoadFromFile(fileName, kind);
            const auto& graphic = dynamic_cast<const TScaledGraphic&>(*picture.Graphic());
            return {graphic.Width(), graphic.Height(), graphic.SourceBits(), graphic.Exif()};
        }
        case picturekind::Kind::None:
            break;
    }
    return {};
}
