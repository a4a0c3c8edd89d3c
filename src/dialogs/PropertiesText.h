// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>

// The texts of the image properties dialog. Sizes are 64-bit throughout, so files over 2 GB and
// pictures of more than 2 GB of pixels show their true values.
namespace properties {

// "12,800 bytes", "12 KB (12,800 bytes)" above 1,024 bytes, "3 MB (3,145,729 bytes)" above
// 1,048,576: the bytes with the locale's thousands separator, the whole KB or MB without one.
QString SizeText(int64_t bytes, const QLocale& locale);

// The locale's long date, a blank and its long time.
QString ModifiedText(const QDateTime& time, const QLocale& locale);

// The bits per pixel the screen shows: the depths a screen has (8, 15, 16, 24, 32), else 0.
int DisplayBits(int screenDepth);

// The bits per pixel a decoded JPEG picture has, chosen once from the screen's depth at start-up:
// 8 on a screen of 8 bits or fewer, else 24.
int JpegOutputBits(int screenDepthAtStart);

// Bytes of the decoded picture, and its ratio to the file's size as "12.34:1" in the locale's
// digits. A file of 0 bytes has no ratio and shows an empty text.
int64_t ImageBytes(int64_t width, int64_t height, int bits);
QString CompressionText(int64_t imageBytes, int64_t fileBytes, const QLocale& locale);

// The camera group's texts, from camera data in the slide list's forms (ExifFields); an empty
// field gives an empty text.
// "14 July 2001 10:22" in the locale's long date and short time, from "2001:07:14 10:22:33".
QString TakenText(const std::string& cameraDate, const QLocale& locale);
// Make and model, the make left out where the model already begins with it ("Canon EOS 5D").
QString CameraText(const std::string& make, const std::string& model);
QString ExposureText(const std::string& seconds);  // "1/250 s"
QString ApertureText(const std::string& fNumber);  // "f/5.6"
// "6.1 mm (50 mm in 35 mm film)", or either part alone.
QString FocalLengthText(const std::string& focalLength, const std::string& focalLength35);
// What the EXIF Orientation 1 to 8 asks for: "As stored", "Turned 90° clockwise", ...
QString OrientationText(int orientation);

}  // namespace properties
