// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/FormatPictures.h"
#include "common/TestEnvironment.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QString>

// A small real picture file, its format taken from the extension, so the grid can make its tile.
inline void WritePicture(const QString& path, QColor colour = Qt::darkCyan, int width = 40, int height = 30)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    const QString extension = "." + path.section('.', -1).toLower();
    const auto bytes = formatpictures::Encoded(picture, extension.toStdString());
    ASSERT_TRUE(bytes) << path.toStdString();
    testenv::WriteFile(path, *bytes);
}
