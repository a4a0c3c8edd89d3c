// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JpegTestPictures.h"

#include "../../tools/BigPictures.h"
#include "ImagingTestSupport.h"

#include "imaging/JpegEncoder.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <utility>

namespace jpegtest {

// Makes pictures with known pixels, turns them into JPEG files or alters their frame header, and
// measures how far two pictures differ. The colours are smooth ramps or flat quarters, so a
// decoded copy can be checked against small tolerances. A failed check in these helpers is
// recorded in the running test, yet they still return a value and the test goes on.
QImage Ramps(int width, int height, QImage::Format format)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Three columns get red 0, 127 and 255. The max keeps a side of one pixel from dividing by
    // zero.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / std::max(1, width - 1), y * 255 / std::max(1, height - 1), 96));
    return image.convertToFormat(format);
}

std::string JpegFile(const QString& folder, const QString& name, int width, int height)
{
    const std::string path = imagingtest::Bytes(folder + "/" + name);
    SaveJpegFile(Ramps(width, height), path);
    return path;
}

std::string WithFrameSize(std::string jpeg, int width, int height, bool progressive)
{
    const size_t frame = jpeg.find("\xff\xc0");
    EXPECT_NE(frame, std::string::npos) << "no baseline frame header";
    if (frame == std::string::npos) return jpeg;
    // Only the marker's type byte changes; the scan stays baseline, so the header reads but
    // decoding fails.
    if (progressive) jpeg[frame + 1] = '\xc2';
    return bigpictures::WithFrameSize(std::move(jpeg), width, height);
}

Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    EXPECT_EQ(a.size(), b.size());
    // The largest possible difference, so a caller's upper bounds fail too.
    if (a.size() != b.size()) return {255, 255.0};
    // A pixel can add 765, so an int could overflow from about 2.8 million pixels.
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                difference.largest = std::max(difference.largest, std::abs(d));
                sum += std::abs(d);
            }
        }
    difference.mean = static_cast<double>(sum) / (3.0 * a.width() * a.height());
    return difference;
}

}  // namespace jpegtest
