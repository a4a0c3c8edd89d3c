// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Kernels.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using kernels::ConstPixelRows;
using kernels::PixelRows;
using kernels::Region;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// A picture with padding after every row, seen top-down or bottom-up (negative stride), so that
// a kernel mixing up widths, strides or row order shows.
class TestPicture {
public:
    // Each row takes width * 4 + 12 bytes, so a picture 10 pixels wide has a stride of 52. The
    // size of bytes_ is worked out from stride_, so stride_ must stay declared before it.
    TestPicture(int width, int height, Pixel fill = {0, 0, 0, 0}, bool bottomUp = false)
        : width_(width),
          height_(height),
          stride_(width * 4 + 12),
          bottomUp_(bottomUp),
          bytes_(static_cast<std::size_t>(stride_ * height), 0)
    {
        // Set goes through Rows(), so the fill lands on pixels only and the padding keeps its
        // zeros.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) Set(x, y, fill);
    }

    // The view points into bytes_ and owns nothing, so the picture must outlive it.
    PixelRows Rows()
    {
        // Bottom-up, the top row is the last one in memory. For 9 x 9 pixels the stride is 48 and
        // row 0 starts at byte 384; eight steps of -48 end at byte 0.
        std::uint8_t* first = bytes_.data() + (bottomUp_ ? stride_ * (height_ - 1) : 0);
        return {first, bottomUp_ ? -stride_ : stride_, width_, height_};
    }
    // The cast only reuses the row arithmetic above; the result converts to a read-only view, so a
    // const picture is not written through it.
    ConstPixelRows Rows() const { return const_cast<TestPicture*>(this)->Rows(); }

    // Coordinates count from the top left as seen, whichever way the rows lie in memory. They are
    // not checked, so they must lie inside the picture.
    Pixel At(int x, int y) const
    {
        const std::uint8_t* p = Rows().Row(y) + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    void Set(int x, int y, Pixel value)
    {
        std::uint8_t* p = Rows().Row(y) + x * 4;
        for (int c = 0; c < 4; ++c) p[c] = value[static_cast<std::size_t>(c)];
    }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    // Signed, because Rows() negates it for a bottom-up picture; the value held here is the
    // positive distance between rows.
    std::ptrdiff_t stride_;
    bool bottomUp_;
    std::vector<std::uint8_t> bytes_;
};

using Kernel = std::function<void(ConstPixelRows, PixelRows, Region)>;

// Pairing a kernel with the size it writes lets one loop check filters, which keep the size, and
// decimations, which change it.
struct NamedKernel {
    std::string name;
    Kernel apply;
    // The size it writes from a source region of the given size.
    std::function<Region(Region)> written;
};

Region SameRegion(Region region)
{
    return region;
}

// For each axis the destination count comes before the source count: 3, 7 makes 3 pixels out of 7.
// The lambdas capture the numbers by value because they are called after this function has
// returned.
NamedKernel DecimateBy(int xDst, int xSrc, int yDst, int ySrc)
{
    return {"decimate " + std::to_string(xDst) + "/" + std::to_string(xSrc) + " x " + std::to_string(yDst) + "/" +
                std::to_string(ySrc),
            [=](ConstPixelRows s, PixelRows d, Region r) { kernels::Decimate(s, d, r, xDst, xSrc, yDst, ySrc); },
            [=](Region r) { return kernels::DecimatedRegion(r, xDst, xSrc, yDst, ySrc); }};
}

// By width * xDst / xSrc, a region 7 wide comes to 3 columns, to 9 columns when enlarged, and to
// none for 0/1, where the destination must stay untouched.
std::vector<NamedKernel> RegionKernels()
{
    return {{"gaussian", kernels::Gaussian3x3, SameRegion},
            {"sharpen", kernels::Sharpen3x3, SameRegion},
            DecimateBy(3, 7, 2, 5),
            DecimateBy(9, 7, 1, 1),
            DecimateBy(0, 1, 1, 1)};
}

// The level must lie in 0 .. 255, as the cast would wrap 256 to 0. The fourth byte gets the level
// too, so a comparison covers all four.
Pixel Grey(int level)
{
    const auto byte = static_cast<std::uint8_t>(level);
    return {byte, byte, byte, byte};
}

std::string Show(const Pixel& p)
{
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
}

}  // namespace

TEST(KernelsTest, ConstantPictureStaysConstantAndNothingOutsideTheRegionIsReadOrWritten)
{
    // The marker equals none of the values tried, so a pixel written by mistake cannot pass for an
    // untouched one.
    const Pixel marker{1, 2, 3, 4};
    const int sourceWidth = 10, sourceHeight = 8;
    // Each side is limited on its own: 100 x 100 becomes 10 x 8 in the source, and a filter's
    // result is then cut to 9 x 8 in the destination.
    const auto clip = [](Region r, int width, int height) {
        return Region{std::min(r.width, width), std::min(r.height, height)};
    };
    for (const Pixel& value : {Grey(0), Grey(255), Pixel{37, 128, 200, 255}}) {
        // The last region reaches beyond both pictures and is clipped to them.
        for (const Region region : {Region{7, 5}, Region{1, 1}, Region{1, 5}, Region{7, 1}, Region{100, 100}}) {
            for (const NamedKernel& kernel : RegionKernels()) {
                SCOPED_TRACE(kernel.name + " value " + Show(value) + " region " + std::to_string(region.width) + "x" +
                             std::to_string(region.height));
                // The source differs outside the region: none of it may leak in.
                TestPicture source(sourceWidth, sourceHeight, {250, 9, 250, 9});
                const Region inSource = clip(region, sourceWidth, sourceHeight);
                for (int y = 0; y < inSource.height; ++y)
                    for (int x = 0; x < inSource.width; ++x) source.Set(x, y, value);
                TestPicture destination(9, 9, marker, true);
                // The region is passed unclipped, so limiting it to both pictures is left to the
                // kernel. The two pictures differ in size and row order, which shows a limit or
                // stride taken from the wrong one.
                kernel.apply(source.Rows(), destination.Rows(), region);

                // The size follows from the clipped source region, not the one asked for. At 3/7 x
                // 2/5, 10 x 8 source pixels give 4 x 3, while 100 x 100 would wrongly expect the
                // whole destination to be filled.
                const Region written = clip(kernel.written(inSource), 9, 9);
                for (int y = 0; y < destination.Height(); ++y)
                    for (int x = 0; x < destination.Width(); ++x) {
                        const bool inside = x < written.width && y < written.height;
                        ASSERT_EQ(destination.At(x, y), inside ? value : marker) << "at " << x << "," << y;
                    }
            }
        }
    }
}

// One differing pixel on a flat background spreads by the filter's weights, so the result spells
// them out. At 2,2 its whole 3 x 3 neighbourhood falls inside the corner compared.
TEST(KernelsTest, FiltersOfOneBrightPixelShowTheirWeights)
{
    struct Case {
        std::string name;
        Kernel apply;
        Pixel background;
        Pixel bright;
        int brightX, brightY;
        // Expected 4 x 4 top-left corner of the 6 x 5 result, one channel per case.
        std::array<std::array<int, 4>, 4> corner;
    };
    // In the clamping case the centre would reach 255 * 2 = 510 and its neighbours about -32, so
    // both ends of the range are met.
    const std::vector<Case> cases = {
        // 160 * (1 2 1 / 2 4 2 / 1 2 1) / 16.
        {"gaussian",
         kernels::Gaussian3x3,
         Grey(0),
         Grey(160),
         2,
         2,
         {{{0, 0, 0, 0}, {0, 10, 20, 10}, {0, 20, 40, 20}, {0, 10, 20, 10}}}},
        // At the corner the repeated edge pixels add their weights: 1 + 2 + 2 + 4, 1 + 2, 1.
        {"gaussian at the corner",
         kernels::Gaussian3x3,
         Grey(0),
         Grey(160),
         0,
         0,
         {{{90, 30, 0, 0}, {30, 10, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}}},
        // 100 + 40 * 16 / 8 in the centre, 100 - 40 / 8 around it.
        {"sharpen",
         kernels::Sharpen3x3,
         Grey(100),
         Grey(140),
         2,
         2,
         {{{100, 100, 100, 100}, {100, 95, 95, 95}, {100, 95, 180, 95}, {100, 95, 95, 95}}}},
        // Results beyond 0 .. 255 are clamped.
        {"sharpen clamps",
         kernels::Sharpen3x3,
         Grey(0),
         Grey(255),
         2,
         2,
         {{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 255, 0}, {0, 0, 0, 0}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture source(6, 5, c.background);
        source.Set(c.brightX, c.brightY, c.bright);
        TestPicture destination(6, 5);
        c.apply(source.Rows(), destination.Rows(), {6, 5});
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // The table is written as the picture looks, row first, hence y before x.
                const int expected = c.corner[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                EXPECT_EQ(destination.At(x, y), Grey(expected)) << "at " << x << "," << y;
            }
    }
}

TEST(KernelsTest, GaussianRoundsEachOfTheFourBytesApart)
{
    TestPicture source(3, 3);
    source.Set(1, 1, {160, 0, 24, 1});
    TestPicture destination(3, 3);
    kernels::Gaussian3x3(source.Rows(), destination.Rows(), {3, 3});
    // Weights 4, 2 and 1 sixteenths; 24 / 16 = 1.5 rounds up, 1 / 4 down.
    EXPECT_EQ(destination.At(1, 1), (Pixel{40, 0, 6, 0}));
    // The bright pixel is not on the edge, so repeating edge pixels does not count it twice: 160 *
    // 2 / 16 = 20, 24 * 2 / 16 = 3, and 1 / 8 rounds to 0.
    EXPECT_EQ(destination.At(0, 1), (Pixel{20, 0, 3, 0}));
    EXPECT_EQ(destination.At(2, 2), (Pixel{10, 0, 2, 0}));
}

// On a linear ramp the expected value follows from the position alone, so the check need not
// repeat the kernel's own arithmetic.
TEST(KernelsTest, DecimationOfARampIsLinear)
{
    struct Case {
        int width, height, xDst, xSrc, yDst, ySrc;
        bool bottomUp;
    };
    const std::vector<Case> cases = {
        {200, 9, 1, 2, 1, 1, false},    // halving across
        {9, 120, 1, 1, 1, 2, true},     // halving down, rows walked from the bottom
        {130, 120, 2, 3, 5, 7, false},  // uneven fractions both ways
        {120, 100, 1024, 1500, 683, 1000, true},
        {60, 40, 60, 60, 40, 40, false},  // identity
        {50, 30, 2, 1, 3, 2, true},       // enlargement
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " + std::to_string(c.xDst) + "/" +
                     std::to_string(c.xSrc) + ", " + std::to_string(c.yDst) + "/" + std::to_string(c.ySrc));
        // Blue rises across, green falls down, red rises along both: each is linear in x and y.
        const auto blue = [](double x, double) { return x; };
        // Two levels per row keep this within a byte up to 121 rows; the tallest case, 120 rows,
        // ends at 240 - 238 = 2.
        const auto green = [&](double, double y) { return 240.0 - 2 * y; };
        // Width and height together must keep the sum within 255: 130 x 120 reaches 129 + 119 =
        // 248.
        const auto red = [](double x, double y) { return x + y; };
        TestPicture source(c.width, c.height, {}, c.bottomUp);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                source.Set(x, y, {std::uint8_t(blue(x, y)), std::uint8_t(green(x, y)), std::uint8_t(red(x, y)), 255});

        const Region target = kernels::DecimatedRegion({c.width, c.height}, c.xDst, c.xSrc, c.yDst, c.ySrc);
        // Multiplied first, then divided with the fraction dropped: 130 * 2 / 3 = 86 and 120 * 5 /
        // 7 = 85.
        ASSERT_EQ(target.width, c.width * c.xDst / c.xSrc);
        ASSERT_EQ(target.height, c.height * c.yDst / c.ySrc);
        // The destination runs opposite to the source, so the kernel has to follow two strides of
        // different sign.
        TestPicture destination(target.width, target.height, {}, !c.bottomUp);
        kernels::Decimate(source.Rows(), destination.Rows(), {c.width, c.height}, c.xDst, c.xSrc, c.yDst, c.ySrc);

        // Centres map onto centres; beyond the edge pixels the edge value holds.
        const auto sourcePosition = [](int i, double scale, int size) {
            // Halving has a scale of 2, so pixel 0 maps to 0.5, midway between the first two
            // source pixels. Doubling has 0.5, so pixel 0 maps to -0.25 and is held at 0.
            return std::clamp((i + 0.5) * scale - 0.5, 0.0, size - 1.0);
        };
        for (int y = 0; y < target.height; ++y)
            for (int x = 0; x < target.width; ++x) {
                const double sx = sourcePosition(x, double(c.xSrc) / c.xDst, c.width);
                const double sy = sourcePosition(y, double(c.ySrc) / c.yDst, c.height);
                const Pixel got = destination.At(x, y);
                // Rounded to the nearest level, with weights in 1/256.
                constexpr double tolerance = 0.5 + 1.0 / 128;
                ASSERT_NEAR(got[0], blue(sx, sy), tolerance) << "blue at " << x << "," << y;
                // Green changes by two levels per row, so an error in the position's weight counts
                // double here.
                ASSERT_NEAR(got[1], green(sx, sy), 2 * tolerance) << "green at " << x << "," << y;
                ASSERT_NEAR(got[2], red(sx, sy), tolerance) << "red at " << x << "," << y;
                // The constant fourth byte must come out exact: weights that did not add up to a
                // whole would darken it.
                ASSERT_EQ(got[3], 255);
            }
    }
}
