// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/ScaledGraphic.h"

#include "imaging/PictureFile.h"
#include "imaging/PictureSize.h"
#include "platform/Exception.h"

#include <QPainter>

#include <new>

void TScaledGraphic::LoadFromFile(const std::string& fileName)
{
    std::string data;
    ReadPictureFile(fileName, data);
    // Stored once the read has succeeded, so a failed read keeps the old name, yet before parsing,
    // so errors from LoadFromMemory can already use the new one.
    name_ = fileName;
    LoadFromMemory(std::move(data));
}

void TScaledGraphic::Draw(QImage& canvas, const QRect& rect) const
{
    if (Empty() || canvas.isNull()) return;
    // Decoding comes before the painter opens, so a throw leaves the canvas untouched.
    const QImage picture = Decode(width_, height_);
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(rect.topLeft(), picture);
}

void TScaledGraphic::SaveToFile(const std::string&) const
{
    throw Exception(std::string("Cannot save a ") + ClassName());
}

void TScaledGraphic::SetHeader(Header header)
{
    // A width of 0 makes Empty() true, and Draw then does nothing.
    width_ = header.width;
    height_ = header.height;
    sourceBits_ = header.sourceBits;
    exif_ = std::move(header.exif);
}

void TScaledGraphic::ThrowDamaged()
{
    throw Exception("Error Reading File!");
}

QImage TScaledGraphic::NewPicture(int width, int height)
{
    picturesize::RequireFits(width, height);
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) throw std::bad_alloc();
    return picture;
}

void TScaledGraphic::StoreOverBlack(const unsigned char* rgba, int count, QRgb* target)
{
    // Source and target both advance four bytes per pixel, and a pixel is read before it is
    // stored, which lets them share a row. Red 200 at alpha 128 gives 25600 / 255, cut to 100.
    for (int i = 0; i < count; ++i, rgba += 4) target[i] = OverBlack(rgba[0], rgba[1], rgba[2], rgba[3]);
}
