// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>
#include <string>

// Pictures and helpers for the JPEG tests; pictures are made on the fly so no binary file lives in
// the sources.
namespace jpegtest {

// Smooth colour ramps across and down: easy for JPEG, so a decoded copy stays close.
QImage Ramps(int width, int height, QImage::Format format = QImage::Format_RGB32);

// Writes Ramps(width, height) as a JPEG file named name in folder; returns the file's path.
std::string JpegFile(const QString& folder, const QString& name, int width, int height);

// The JPEG data with the frame header claiming width x height; progressive turns the baseline
// frame marker into a progressive one.
std::string WithFrameSize(std::string jpeg, int width, int height, bool progressive = false);

// The largest difference of any colour channel between two pictures of one size, and the mean.
struct Difference {
    int largest = 0;
    double mean = 0.0;
};
Difference Compare(const QImage& a, const QImage& b);

}  // namespace jpegtest
