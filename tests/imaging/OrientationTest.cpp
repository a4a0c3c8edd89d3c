// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/OrientedPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "imaging/Orientation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A picture of letters, one pixel each, row by row; the letter is kept in the blue channel (and
// as the grey value of a grey picture).
QImage Letters(const std::vector<std::string>& rows, QImage::Format format)
{
    QImage picture(int(rows[0].size()), int(rows.size()), format);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int letter = rows[std::size_t(y)][std::size_t(x)];
            if (format == QImage::Format_Grayscale8)
                picture.scanLine(y)[x] = uchar(letter);
            else
                picture.setPixel(x, y, qRgb(10, 20, letter));
        }
    return picture;
}

std::vector<std::string> LettersOf(const QImage& picture)
{
    std::vector<std::string> rows;
    for (int y = 0; y < picture.height(); ++y) {
        std::string row;
        for (int x = 0; x < picture.width(); ++x)
            row += char(picture.format() == QImage::Format_Grayscale8 ? picture.constScanLine(y)[x]
                                                                      : qBlue(picture.pixel(x, y)));
        rows.push_back(row);
    }
    return rows;
}

// Written out from the tag's meaning (where the stored first row and first column appear once the
// picture stands as it was taken), not from the code.
TEST(Orientation, EachOfTheEightStandsUpright)
{
    const std::vector<std::string> stored = {"abc", "def"};
    struct Case {
        int orientation;
        std::vector<std::string> upright;
    };
    const Case cases[] = {
        {1, {"abc", "def"}},     {2, {"cba", "fed"}},  // mirrored left to right
        {3, {"fed", "cba"}},                           // half a turn
        {4, {"def", "abc"}},                           // mirrored top to bottom
        {5, {"ad", "be", "cf"}},                       // first row down the left side, first column along the top
        {6, {"da", "eb", "fc"}},                       // first row down the right side: a quarter turn clockwise
        {7, {"fc", "eb", "da"}},                       // first row up the right side, first column along the bottom
        {8, {"cf", "be", "ad"}},                       // first row up the left side: a quarter turn anticlockwise
        {0, {"abc", "def"}},                           // no valid value: as taken
        {9, {"abc", "def"}},
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8})
        for (const Case& c : cases) {
            const QImage turned = orientation::Turned(Letters(stored, format), c.orientation);
            EXPECT_EQ(LettersOf(turned), c.upright) << c.orientation << " in format " << format;
            EXPECT_EQ(turned.format(), format);
            EXPECT_EQ(turned.size(), orientation::Turned(QSize(3, 2), c.orientation)) << c.orientation;
        }
}

TEST(Orientation, SizesSwapForTheQuarterTurnsOnly)
{
    for (int value = -1; value <= 10; ++value) {
        const bool swaps = value >= 5 && value <= 8;
        EXPECT_EQ(orientation::SwapsSides(value), swaps) << value;
        EXPECT_EQ(orientation::Turned(QSize(4000, 3000), value), swaps ? QSize(3000, 4000) : QSize(4000, 3000))
            << value;
        EXPECT_EQ(orientation::Normal(value), value >= 1 && value <= 8 ? value : 1) << value;
    }
}

}  // namespace

namespace {

using orientedpictures::Corners;
using orientedpictures::UprightCorners;

std::string Bytes(const QString& path)
{
    return path.toStdString();
}

// Files of one stored picture, one per orientation, as JPEG and as PNG.
struct OrientedFiles {
    explicit OrientedFiles(int width, int height)
    {
        const QString folder = testenv::NewFolder("oriented");
        const QImage stored = quadrants::Picture(width, height);
        const std::string jpeg = EncodeJpeg(stored, 95);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            const QString stem = folder + QString("/o%1").arg(orientation);
            testenv::WriteFile(stem + ".jpg", orientedpictures::OrientedJpeg(jpeg, orientation));
            testenv::WriteFile(stem + ".png", orientedpictures::OrientedPng(stored, orientation));
            jpegs.push_back(Bytes(stem + ".jpg"));
            pngs.push_back(Bytes(stem + ".png"));
        }
    }
    std::vector<std::string> jpegs, pngs;
};

// Every orientation stands upright in the quick fit, the resampled result and with the setting
// off stays as stored; the fit is the turned picture's.
TEST(OrientationInTheLoader, EveryOrientationStandsUprightInFitAndResample)
{
    const OrientedFiles files(256, 192);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const bool swaps = orientation >= 5;
        for (const bool jpeg : {true, false}) {
            const std::string& path = (jpeg ? files.jpegs : files.pngs)[std::size_t(orientation - 1)];
            SCOPED_TRACE(path);
            TJPEGImageEx loader(64, 64);
            loader.LoadFromFile(path);
            EXPECT_EQ(loader.Orientation(), orientation);
            EXPECT_EQ(loader.Picture().size(), swaps ? QSize(48, 64) : QSize(64, 48));
            EXPECT_EQ(Corners(loader.Picture()), UprightCorners(orientation));
            if (jpeg) {
                EXPECT_EQ(QSize(loader.FittedWidth(), loader.FittedHeight()), loader.Picture().size());
                loader.Resample();
                EXPECT_TRUE(loader.Final());
                EXPECT_EQ(loader.Picture().size(), swaps ? QSize(48, 64) : QSize(64, 48));
                EXPECT_EQ(Corners(loader.Picture()), UprightCorners(orientation));
            }
            TJPEGImageEx asStored(64, 64);
            asStored.AutoRotate = false;
            asStored.LoadFromFile(path);
            EXPECT_EQ(asStored.Orientation(), 1);
            EXPECT_EQ(asStored.Picture().size(), QSize(64, 48));
            EXPECT_EQ(Corners(asStored.Picture()), UprightCorners(1));
        }
    }
}

// A portrait taken sideways: the decoding scale is the one the turned picture needs in the box.
TEST(OrientationInTheLoader, TheScaleIsChosenForTheTurnedBox)
{
    const QString folder = testenv::NewFolder("turned-scale");
    const std::string path = Bytes(folder + "/portrait.jpg");
    testenv::WriteFile(QString::fromStdString(path),
                       orientedpictures::OrientedJpeg(EncodeJpeg(quadrants::Picture(800, 600)), 6));
    struct Case {
        bool autoRotate;
        QSize fitted;
        int scale;
    };
    // Turned, 600 x 800 fits 400 x 200 at a ratio of 4 (scale 1/4); as stored 800 x 600 at 3.
    for (const Case& c : {Case{true, {150, 200}, 4}, Case{false, {267, 200}, 2}}) {
        TJPEGImageEx loader(400, 200);
        loader.AutoRotate = c.autoRotate;
        loader.LoadFromFile(path);
        EXPECT_EQ(loader.Picture().size(), c.fitted) << c.autoRotate;
        EXPECT_EQ(loader.Scale(), c.scale) << c.autoRotate;
        // The same name again refits the held data to a new box, turned as before.
        loader.SetBoxSize(1920, 1080);
        loader.LoadFromFile(path);
        EXPECT_EQ(loader.Picture().size(), c.autoRotate ? QSize(810, 1080) : QSize(1440, 1080)) << c.autoRotate;
    }
}

// A refit of the file held that failed (a box asking for too many pixels) leaves the next refit
// of the same file turned as before.
TEST(OrientationInTheLoader, ARefitAfterAFailedOneIsTurnedToo)
{
    const OrientedFiles files(64, 48);
    TJPEGImageEx loader(64, 64);
    loader.LoadFromFile(files.jpegs[5]);
    loader.SetBoxSize(100000, 100000);
    EXPECT_NE(testenv::ErrorOf([&] { loader.LoadFromFile(files.jpegs[5]); }), "(no exception)");
    loader.SetBoxSize(64, 64);
    loader.LoadFromFile(files.jpegs[5]);
    EXPECT_EQ(loader.Picture().size(), QSize(48, 64));
    EXPECT_EQ(Corners(loader.Picture()), UprightCorners(6));
}

}  // namespace
