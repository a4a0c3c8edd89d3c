// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "imaging/Resample.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Writes the picture as a JPEG file (quality 90) in a fresh folder and returns its name.
std::string JpegFile(const QImage& picture, const QString& name = "picture")
{
    const std::string fileName = paths::FromQString(testenv::NewFolder(name)) + "/picture.jpg";
    SaveJpegFile(picture, fileName);
    return fileName;
}

QImage Filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The picture sampled with linear interpolation at (x, y), pixel centres at whole numbers.
double Bilinear(const QImage& image, double x, double y, int shift)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const int x1 = std::min(x0 + 1, image.width() - 1);
    const int y1 = std::min(y0 + 1, image.height() - 1);
    const double fx = x - x0;
    const double fy = y - y0;
    const auto at = [&](int px, int py) { return double((image.pixel(px, py) >> shift) & 0xff); };
    return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
}

}  // namespace

TEST(ResamplePlanTest, PassesHalvedSizeAndShiftFollowTheRatioOfAreas)
{
    struct Case {
        int w, h, fittedW, fittedH;
        int halvings, halvedW, halvedH, shift;
    };
    const std::vector<Case> cases = {
        {1500, 1000, 1024, 683, 0, 1500, 1000, 0},  // k = 1
        {2000, 1500, 1024, 768, 0, 2000, 1500, 1},  // k = 2; 3000 > 2304
        {3000, 2250, 1024, 768, 1, 1500, 1125, 0},  // k = 3; 2250 is not above 2304
        {960, 720, 160, 120, 2, 240, 180, 0},       // k = 6; 360 is not above 360
        {500, 500, 200, 200, 0, 500, 500, 1},       // k = 2.5 rounds to the even 2
        {700, 700, 200, 200, 1, 350, 350, 1},       // k = 3.5 rounds to 4
        {1000, 1000, 200, 200, 1, 500, 500, 1},     // k = 5
        {1100, 1100, 200, 200, 2, 275, 275, 0},     // k = 5.5 rounds to 6
        {2200, 2200, 200, 200, 2, 550, 550, 1},     // k = 11
        {2400, 2400, 200, 200, 3, 300, 300, 0},     // k = 12
        {4700, 4700, 100, 100, 4, 293, 293, 1},     // k = 47
        {4800, 4800, 100, 100, 5, 150, 150, 0},     // k = 48
        {1000, 1000, 1000, 666, 0, 1000, 1000, 1},  // 2000 > 1998
        {1000, 1000, 1000, 667, 0, 1000, 1000, 0},  // 2000 is not above 2001
        {5, 40000, 1, 1000, 3, 1, 5000, 1},         // a side of 1 is not halved to nothing
        {100, 100, 0, 50, 0, 0, 0, 0},              // nothing to fit
        {100, 100, 50, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " -> " + std::to_string(c.fittedW) + "x" +
                     std::to_string(c.fittedH));
        const TResamplePlan plan = PlanResample(c.w, c.h, c.fittedW, c.fittedH);
        EXPECT_EQ(plan.halvings, c.halvings);
        EXPECT_EQ(plan.halvedWidth, c.halvedW);
        EXPECT_EQ(plan.halvedHeight, c.halvedH);
        EXPECT_EQ(plan.shift, c.shift);
    }
}

namespace {

// JPEG size and box of one resampling, and the plan they lead to.
struct Scene {
    const char* name;
    int width, height, boxWidth, boxHeight;
    int halvings, shift;
};

const std::vector<Scene>& Scenes()
{
    static const std::vector<Scene> scenes = {
        {"one reduction", 60, 40, 40, 40, 0, 0},           // 60 x 40 -> 40 x 27
        {"one reduction, shifted", 38, 38, 20, 20, 0, 1},  // 38 x 38 -> 20 x 20
        {"one halving", 1600, 1200, 64, 48, 1, 1},         // decoded 200 x 150 -> 64 x 48
        {"two halvings", 1536, 1152, 32, 24, 2, 0},        // decoded 192 x 144 -> 32 x 24
    };
    return scenes;
}

std::string SceneTrace(const Scene& scene)
{
    return std::string(scene.name) + ": " + std::to_string(scene.width) + "x" + std::to_string(scene.height) +
           " into " + std::to_string(scene.boxWidth) + "x" + std::to_string(scene.boxHeight);
}

}  // namespace

TEST(ResampleTest, ScenesTakeTheirPlannedPaths)
{
    // The scenes below are meant to cover each path; this keeps them honest.
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(SceneTrace(scene));
        TJPEGImageEx loader(scene.boxWidth, scene.boxHeight);
        loader.LoadFromFile(JpegFile(Filled(scene.width, scene.height, Qt::gray)));
        const QImage& decoded = loader.Bitmap();
        const TResamplePlan plan =
            PlanResample(decoded.width(), decoded.height(), loader.FittedWidth(), loader.FittedHeight());
        EXPECT_EQ(plan.halvings, scene.halvings);
        EXPECT_EQ(plan.shift, scene.shift);
    }
}

TEST(ResampleTest, ConstantPictureStaysConstant)
{
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(SceneTrace(scene));
        TJPEGImageEx loader(scene.boxWidth, scene.boxHeight);
        loader.LoadFromFile(JpegFile(Filled(scene.width, scene.height, QColor(30, 140, 220))));
        ASSERT_FALSE(loader.Final());
        const QRgb colour = loader.Bitmap().pixel(0, 0);
        loader.Resample();
        EXPECT_TRUE(loader.Final());
        const QImage& picture = loader.Picture();
        ASSERT_EQ(picture.size(), QSize(loader.FittedWidth(), loader.FittedHeight()));
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) ASSERT_EQ(picture.pixel(x, y), colour) << "at " << x << "," << y;
    }
}

TEST(ResampleTest, PictureKeepsItsOrientation)
{
    for (const Scene& scene : Scenes()) {
        SCOPED_TRACE(SceneTrace(scene));
        TJPEGImageEx loader(scene.boxWidth, scene.boxHeight);
        loader.LoadFromFile(JpegFile(quadrants::Picture(scene.width, scene.height)));
        loader.Resample();
        const QImage& picture = loader.Picture();
        const int left = picture.width() / 4, right = picture.width() * 3 / 4;
        const int top = picture.height() / 4, bottom = picture.height() * 3 / 4;
        EXPECT_LE(ChannelDistance(picture.pixel(left, top), qRgb(255, 0, 0)), 24);
        EXPECT_LE(ChannelDistance(picture.pixel(right, top), qRgb(0, 255, 0)), 24);
        EXPECT_LE(ChannelDistance(picture.pixel(left, bottom), qRgb(0, 0, 255)), 24);
        EXPECT_LE(ChannelDistance(picture.pixel(right, bottom), qRgb(255, 255, 255)), 24);
    }
}

TEST(ResampleTest, EdgesOfAHalvedPictureTakeNothingFromBeyondIt)
{
    // In memory the halved picture lies in the bottom-left corner of the larger one, whose middle
    // row and column lie just above and right of it. A black cross there must not bleed into
    // the grey top and right edges through the sharpening or the final reduction.
    for (const Scene& scene : Scenes()) {
        if (scene.halvings == 0) continue;
        SCOPED_TRACE(SceneTrace(scene));
        QImage cross = Filled(scene.width, scene.height, QColor(128, 128, 128));
        QPainter painter(&cross);
        painter.fillRect(scene.width / 2 - scene.width / 16, 0, scene.width / 8, scene.height, Qt::black);
        painter.fillRect(0, scene.height / 2 - scene.height / 16, scene.width, scene.height / 8, Qt::black);
        painter.end();
        TJPEGImageEx loader(scene.boxWidth, scene.boxHeight);
        loader.LoadFromFile(JpegFile(cross));
        const QRgb grey = loader.Bitmap().pixel(0, 0);
        loader.Resample();
        const QImage& picture = loader.Picture();
        const int w = picture.width(), h = picture.height();
        // The two outer rows and columns, away from where the cross itself meets them.
        for (int i = 0; i < 2; ++i) {
            for (int x = 0; x < w; ++x) {
                if (std::abs(2 * x - w) <= w / 3) continue;
                ASSERT_LE(ChannelDistance(picture.pixel(x, i), grey), 4) << "row " << i << " at " << x;
            }
            for (int y = 0; y < h; ++y) {
                if (std::abs(2 * y - h) <= h / 3) continue;
                ASSERT_LE(ChannelDistance(picture.pixel(w - 1 - i, y), grey), 4)
                    << "column " << w - 1 - i << " at " << y;
            }
        }
    }
}

TEST(ResampleTest, ReductionIsLinearAndShiftedOnePixelLeftAndDown)
{
    // Blue rises to the right and green downwards, 8 levels a pixel, so that a pixel's shift, a
    // flip or a nearest-neighbour pick all show.
    struct Case {
        int size, box, shift;
    };
    for (const Case& c : {Case{30, 16, 1}, Case{30, 20, 0}}) {
        SCOPED_TRACE(std::to_string(c.size) + " into " + std::to_string(c.box));
        QImage ramps(c.size, c.size, QImage::Format_RGB32);
        for (int y = 0; y < c.size; ++y)
            for (int x = 0; x < c.size; ++x) ramps.setPixel(x, y, qRgb(128, 8 * y, 8 * x));
        TJPEGImageEx loader(c.box, c.box);
        loader.LoadFromFile(JpegFile(ramps));
        const QImage decoded = loader.Bitmap().copy();
        const QImage quick = loader.Picture().copy();
        ASSERT_EQ(quick.size(), QSize(c.box, c.box));
        loader.Resample();
        const QImage& picture = loader.Picture();
        EXPECT_EQ(loader.Bitmap(), decoded);

        const double scale = double(c.size) / c.box;
        for (int y = 0; y < c.box; ++y)
            for (int x = 0; x < c.box; ++x) {
                SCOPED_TRACE("at " + std::to_string(x) + "," + std::to_string(y));
                const int fromX = x + c.shift, fromY = y - c.shift;
                if (fromX >= c.box || fromY < 0) {
                    ASSERT_EQ(picture.pixel(x, y), quick.pixel(x, y));
                    continue;
                }
                const double sx = std::clamp((fromX + 0.5) * scale - 0.5, 0.0, c.size - 1.0);
                const double sy = std::clamp((fromY + 0.5) * scale - 0.5, 0.0, c.size - 1.0);
                ASSERT_NEAR(qBlue(picture.pixel(x, y)), Bilinear(decoded, sx, sy, 0), 1.0);
                ASSERT_NEAR(qGreen(picture.pixel(x, y)), Bilinear(decoded, sx, sy, 8), 1.0);
            }
    }
}

TEST(ResampleTest, WhatIsNotResampled)
{
    struct Case {
        const char* name;
        QImage picture;  // null: nothing is loaded
        int box;
        bool finalAfterLoad;
    };
    QImage grey(120, 90, QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y)
        for (int x = 0; x < grey.width(); ++x) grey.scanLine(y)[x] = static_cast<uchar>(x * 2 + y);
    const std::vector<Case> cases = {
        {"nothing loaded", QImage(), 100, false},
        // The quick result is kept, and marked final so that callers do not ask again.
        {"grey JPEG", grey, 50, false},
        // A colour picture smaller than the box is final at once: its enlargement stays plain.
        {"smaller than the box", quadrants::Picture(30, 20), 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TJPEGImageEx loader(c.box, c.box);
        if (!c.picture.isNull()) loader.LoadFromFile(JpegFile(c.picture));
        EXPECT_EQ(loader.Final(), c.finalAfterLoad);
        const QImage quick = loader.Picture().copy();
        loader.Resample();
        EXPECT_EQ(loader.Final(), !c.picture.isNull());
        EXPECT_EQ(loader.Picture(), quick);
    }
}

namespace {

// A 3 x 3 filter of one channel in plain arithmetic: weights row by row over the divisor, the
// edge pixels repeated beyond the picture, rounded to the nearest level and clamped.
std::vector<double> Filtered(const std::vector<double>& in, int w, int h, const int (&weights)[9], int divisor)
{
    std::vector<double> out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double sum = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    sum += weights[(dy + 1) * 3 + dx + 1] *
                           in[size_t(std::clamp(y + dy, 0, h - 1) * w + std::clamp(x + dx, 0, w - 1))];
            out[size_t(y * w + x)] = std::clamp(std::floor(sum / divisor + 0.5), 0.0, 255.0);
        }
    return out;
}

// Linear reduction of one channel from w x h to toW x toH, pixel centres on pixel centres, rounded.
std::vector<double> Reduced(const std::vector<double>& in, int w, int h, int toW, int toH)
{
    std::vector<double> out(size_t(toW * toH));
    for (int y = 0; y < toH; ++y)
        for (int x = 0; x < toW; ++x) {
            const double sx = std::clamp((x + 0.5) * w / toW - 0.5, 0.0, w - 1.0);
            const double sy = std::clamp((y + 0.5) * h / toH - 0.5, 0.0, h - 1.0);
            const int x0 = int(sx), y0 = int(sy);
            const int x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
            const double fx = sx - x0, fy = sy - y0;
            const auto at = [&](int px, int py) { return in[size_t(py * w + px)]; };
            out[size_t(y * toW + x)] = std::floor((at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) +
                                                  (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy + 0.5);
        }
    return out;
}

}  // namespace

// On a textured picture smoothing and sharpening pull opposite ways, so a pass that smooths
// where it should sharpen, or leaves either out, shows at once against the steps done by hand.
TEST(ResampleTest, HalvingSmoothsThenTheHalvedPictureIsSharpened)
{
    const Scene& scene = Scenes()[2];  // one halving: decoded 200 x 150, halved 100 x 75, 64 x 48
    SCOPED_TRACE(SceneTrace(scene));
    QImage texture(scene.width, scene.height, QImage::Format_RGB32);
    constexpr double pi = 3.14159265358979323846;
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x) {
            const double wave = std::sin(2 * pi * x / 56.0) * std::cos(2 * pi * y / 40.0);
            texture.setPixel(x, y, qRgb(128 + int(90 * wave), 128 - int(90 * wave), 128 + int(60 * wave)));
        }
    TJPEGImageEx loader(scene.boxWidth, scene.boxHeight);
    loader.LoadFromFile(JpegFile(texture));
    const QImage decoded = loader.Bitmap().copy();
    const QImage quick = loader.Picture().copy();
    loader.Resample();
    const QImage& picture = loader.Picture();
    const int w = decoded.width(), h = decoded.height(), W = picture.width(), H = picture.height();
    ASSERT_EQ(QSize(w, h), QSize(200, 150));
    ASSERT_EQ(QSize(W, H), QSize(64, 48));

    constexpr int gaussian[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
    constexpr int sharpen[9] = {-1, -1, -1, -1, 16, -1, -1, -1, -1};
    int largest = 0;
    for (const int shift : {0, 8, 16}) {
        std::vector<double> channel(size_t(w * h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) channel[size_t(y * w + x)] = (decoded.pixel(x, y) >> shift) & 0xff;
        const std::vector<double> halved = Reduced(Filtered(channel, w, h, gaussian, 16), w, h, w / 2, h / 2);
        const std::vector<double> expected = Reduced(Filtered(halved, w / 2, h / 2, sharpen, 8), w / 2, h / 2, W, H);
        // Shifted one pixel left and down; the top row and the right column keep the quick result.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const int got = int((picture.pixel(x, y) >> shift) & 0xff);
                if (x == W - 1 || y == 0) {
                    ASSERT_EQ(picture.pixel(x, y), quick.pixel(x, y)) << x << "," << y;
                    continue;
                }
                largest = std::max(largest, std::abs(got - int(expected[size_t((y - 1) * W + x + 1)])));
            }
    }
    // The kernels' fixed-point weights against plain arithmetic; smoothing in place of the
    // sharpening is tens of levels off.
    EXPECT_LE(largest, 2);
}
