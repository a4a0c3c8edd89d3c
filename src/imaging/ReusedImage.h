// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

// Makes image a width x height image of the format whose pixels may be written. Memory the image
// holds alone in that size and format is kept (its pixels stay as they were): a loader that reads
// one picture after another then touches no fresh pages. An image shared with a copy is never
// written into; it lets go of its memory before a new one is allocated. Returns false, the image
// null, when the memory cannot be had.
inline bool ReuseOrAllocate(QImage& image, int width, int height, QImage::Format format)
{
    if (image.isDetached() && image.width() == width && image.height() == height && image.format() == format)
        return true;
    image = QImage();
    image = QImage(width, height, format);
    return !image.isNull();
}
