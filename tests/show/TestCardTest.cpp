// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/TestCard.h"

#include "ShowTestSupport.h"
#include "show/TestCardPattern.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace {

using testcard::Box;
using testcard::Ellipse;
using testcard::Label;
using testcard::Line;

// Collects the items that hold one kind of shape. std::get_if gives null for any other kind, so
// those are passed over. The copies keep the order of the item list, which the radius, tick and
// strip checks below rely on.
template <class Shape>
std::vector<Shape> All(const std::vector<testcard::Item>& items)
{
    std::vector<Shape> shapes;
    for (const testcard::Item& item : items)
        if (const auto* shape = std::get_if<Shape>(&item)) shapes.push_back(*shape);
    return shapes;
}

// Both colour and width must match, because the pattern uses lime twice: 3-pixel lines for the
// diagonals and 1-pixel lines for the centres of the crosses. The default width of 1 keeps the
// diagonals out of the lime count.
std::vector<Line> LinesIn(const std::vector<testcard::Item>& items, const QColor& colour, int width = 1)
{
    std::vector<Line> lines;
    for (const Line& line : All<Line>(items))
        if (line.colour == colour && line.width == width) lines.push_back(line);
    return lines;
}

// Direction counts: a line running from to back to from doesn't match. The drawn end point is left
// out, so swapping the ends would shift the painted pixels by one.
bool Has(const std::vector<Line>& lines, QPoint from, QPoint to)
{
    for (const Line& line : lines)
        if (line.from == from && line.to == to) return true;
    return false;
}

// One client size with the coordinates expected for it. The rows in the test fill this by
// position, so a field that is added or moved here must be added or moved in every row too.
struct Size {
    int width, height;
    // What the arithmetic gives for it, worked out by hand.
    QPoint diagonalFrom, diagonalTo;
    // In drawing order, smallest first. The values are multiples of the width divided by 8 in
    // whole numbers: 1023 / 8 is 127, giving 127, 254, 381 and 508.
    std::vector<int> radii;
    // Nine ticks per axis, starting at 0 in steps of an eighth of that axis, rounded down. The
    // last one can therefore fall short of the edge: 8 * 127 is 1016 in a width of 1023.
    std::vector<int> ticksX, ticksY;
    // Centres of the markers. Truncation keeps the left and right columns symmetric at odd sizes:
    // with the centre at 511, they are 511 - 472 = 39 and 511 + 472 = 983.
    std::vector<int> markersX, crossesY, stripsY;
    // Distances from the centre of a cross. The outer arms reach from Outer to Inner and the green
    // centre spans Inner on both sides. X and Y are separate because they can differ, as at 1280 x
    // 800 with 20 against 16.
    int armOuterX, armInnerX, armOuterY, armInnerY;
    // stripDrop leads from the strip's y down to the top of its lowest, black box; every further
    // box sits one stripBoxHeight higher.
    int stripHalfWidth, stripBoxHeight, stripDrop;
};

// Checks the item list alone, with nothing painted, so a failure here points at the arithmetic and
// not at the rasteriser.
TEST(TestCardPattern, CoordinatesFollowTheClientSize)
{
    const std::vector<Size> sizes = {
        {1024,
         768,
         {-31, 927},
         {1055, -159},
         {128, 256, 384, 512},
         {0, 128, 256, 384, 512, 640, 768, 896, 1024},
         {0, 96, 192, 288, 384, 480, 576, 672, 768},
         {32, 992},
         {32, 352, 416, 736},
         {192, 576},
         16,
         5,
         16,
         5,
         10,
         10,
         85},
        // Odd sizes: the markers left of and above the centre come from divisions of negative
        // products, which truncate towards zero (-945 / 2 is -472, not -473).
        {1023,
         767,
         {-31, 925},
         {1053, -159},
         {127, 254, 381, 508},
         {0, 127, 254, 381, 508, 635, 762, 889, 1016},
         {0, 95, 190, 285, 380, 475, 570, 665, 760},
         {39, 983},
         {37, 352, 414, 729},
         {194, 572},
         15,
         5,
         15,
         5,
         10,
         10,
         84},
        // The real-window check's screen: a wide one, where the diagonals leave by the top and
        // bottom edges well inside the width.
        {1280,
         800,
         {74, 966},
         {1206, -166},
         {160, 320, 480, 640},
         {0, 160, 320, 480, 640, 800, 960, 1120, 1280},
         {0, 100, 200, 300, 400, 500, 600, 700, 800},
         {40, 1240},
         {37, 367, 433, 763},
         {202, 598},
         20,
         6,
         16,
         5,
         13,
         11,
         88},
    };
    for (const Size& s : sizes) {
        // Names the size in each failure message, since the same expectations run for every row.
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        const auto items = testcard::Pattern(s.width, s.height);
        // Whole-number halves: 1023 x 767 has its centre at (511, 383). All the mirrored positions
        // below are measured from it.
        const int cx = s.width / 2, cy = s.height / 2;

        const auto diagonals = LinesIn(items, testcard::Lime, 3);
        // An assertion, so a wrong count ends the test here, before the remaining sizes.
        ASSERT_EQ(diagonals.size(), 2u);
        EXPECT_TRUE(Has(diagonals, s.diagonalFrom, s.diagonalTo));
        // The second mirrors the first about the vertical centre line.
        EXPECT_TRUE(Has(diagonals, {2 * cx - s.diagonalFrom.x(), s.diagonalFrom.y()},
                        {2 * cx - s.diagonalTo.x(), s.diagonalTo.y()}));

        const auto white = LinesIn(items, testcard::White);
        EXPECT_TRUE(Has(white, {0, cy}, {s.width, cy}));
        EXPECT_TRUE(Has(white, {cx, 0}, {cx, s.height}));

        // The radius is read back from the left edge, then used to check the other three edges,
        // which proves each ellipse is a circle around the centre. The extra 1 at the bottom right
        // is there because that corner is excluded.
        std::vector<int> radii;
        for (const Ellipse& e : All<Ellipse>(items)) {
            const int r = cx - e.topLeft.x();
            radii.push_back(r);
            EXPECT_EQ(e.topLeft, QPoint(cx - r, cy - r));
            EXPECT_EQ(e.bottomRight, QPoint(cx + r + 1, cy + r + 1));
        }
        EXPECT_EQ(radii, s.radii);

        // Each label must have its tick: the two are tied together through the label's value,
        // which is also its coordinate on the axis. The tick runs from 4 before the centre line to
        // 5 after it, which paints nine pixels, evenly placed around the line.
        std::vector<int> labelsX, labelsY;
        for (const Label& label : All<Label>(items)) {
            if (label.placement == Label::Below) {
                labelsX.push_back(label.value);
                EXPECT_EQ(label.anchor, QPoint(label.value, cy + 8));
                EXPECT_TRUE(Has(white, {label.value, cy - 4}, {label.value, cy + 5}));
            } else {
                labelsY.push_back(label.value);
                EXPECT_EQ(label.anchor, QPoint(cx, label.value));
                EXPECT_TRUE(Has(white, {cx - 4, label.value}, {cx + 5, label.value}));
            }
        }
        EXPECT_EQ(labelsX, s.ticksX);
        EXPECT_EQ(labelsY, s.ticksY);

        const auto red = LinesIn(items, testcard::Red), blue = LinesIn(items, testcard::Blue),
                   lime = LinesIn(items, testcard::Lime);
        // Two columns of four crosses make 8, and each cross has one horizontal and one vertical
        // line per colour, so 16. With the exact counts, the lookups below also rule out stray
        // lines.
        EXPECT_EQ(red.size(), 16u);
        EXPECT_EQ(blue.size(), 16u);
        EXPECT_EQ(lime.size(), 16u);
        for (const int x : s.markersX) {
            for (const int y : s.crossesY) {
                SCOPED_TRACE("cross at " + std::to_string(x) + ", " + std::to_string(y));
                EXPECT_TRUE(Has(red, {x - s.armOuterX, y}, {x - s.armInnerX, y}));
                EXPECT_TRUE(Has(red, {x, y - s.armOuterY}, {x, y - s.armInnerY}));
                EXPECT_TRUE(Has(blue, {x + s.armInnerX, y}, {x + s.armOuterX, y}));
                EXPECT_TRUE(Has(blue, {x, y + s.armInnerY}, {x, y + s.armOuterY}));
                EXPECT_TRUE(Has(lime, {x - s.armInnerX, y}, {x + s.armInnerX, y}));
                EXPECT_TRUE(Has(lime, {x, y - s.armInnerY}, {x, y + s.armInnerY}));
            }
        }

        const auto boxes = All<Box>(items);
        // Four strips of 17 boxes. This has to be an assertion, because the loop below indexes
        // boxes without a further check.
        ASSERT_EQ(boxes.size(), 4u * 17u);
        // After the first 0, box n has the grey 16 * n - 1, so the last, n = 16, reaches 255.
        const std::vector<int> greys = {0, 15, 31, 47, 63, 79, 95, 111, 127, 143, 159, 175, 191, 207, 223, 239, 255};
        size_t strip = 0;
        for (const int x : s.markersX) {
            for (const int y : s.stripsY) {
                SCOPED_TRACE("strip at " + std::to_string(x) + ", " + std::to_string(y));
                for (size_t n = 0; n < greys.size(); ++n) {
                    // Unlike the crosses, the boxes are looked up by position. Pattern must give
                    // them strip by strip, left column first, upper strip before lower, and from
                    // black to white within a strip.
                    const Box& box = boxes[strip * 17 + n];
                    // For the strip at y 192 in 1024 x 768, box 0 starts at 192 + 85 = 277 and box
                    // 16 at 277 - 160 = 117.
                    const int top = y + s.stripDrop - static_cast<int>(n) * s.stripBoxHeight;
                    EXPECT_EQ(box.topLeft, QPoint(x - s.stripHalfWidth, top));
                    EXPECT_EQ(box.bottomRight, QPoint(x + s.stripHalfWidth, top + s.stripBoxHeight));
                    EXPECT_EQ(box.colour, QColor(greys[n], greys[n], greys[n]));
                }
                ++strip;
            }
        }
    }
}

TEST(TestCardPattern, DrawsInTheDefinedOrder)
{
    // Later items cover earlier ones: the diagonals lie under everything, the markers on top.
    const auto items = testcard::Pattern(1024, 768);
    ASSERT_FALSE(items.empty());
    const auto* first = std::get_if<Line>(&items.front());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 3);
    EXPECT_TRUE(std::holds_alternative<Box>(items.back()));
    // The first positions start at the list's size, meaning not found. If there were no ellipse,
    // firstEllipse would stay there with lastEllipse at 0, and the comparison of the two would
    // fail; it also demands more than one ellipse.
    size_t firstEllipse = items.size(), lastEllipse = 0, firstLabel = items.size(), firstRed = items.size();
    for (size_t i = 0; i < items.size(); ++i) {
        if (std::holds_alternative<Ellipse>(items[i])) firstEllipse = std::min(firstEllipse, i), lastEllipse = i;
        if (std::holds_alternative<Label>(items[i])) firstLabel = std::min(firstLabel, i);
        if (const auto* line = std::get_if<Line>(&items[i]); line && line->colour == testcard::Red)
            firstRed = std::min(firstRed, i);
    }
    EXPECT_LT(lastEllipse, firstLabel);
    EXPECT_LT(firstEllipse, lastEllipse);
    EXPECT_LT(firstLabel, firstRed);
}

TEST(TestCardPattern, TooSmallAClientAreaHasNoPattern)
{
    // A scale step of 0 would never end its loop; 8 pixels is the least with a step of 1.
    for (const QSize size : {QSize(1, 1), QSize(7, 768), QSize(1024, 7), QSize(0, 0), QSize(-5, 10)})
        EXPECT_TRUE(testcard::Pattern(size.width(), size.height()).empty()) << size.width() << " x " << size.height();
    const auto smallest = testcard::Pattern(8, 8);
    // With a step of 1, each axis has ticks from 0 to 8, so nine labels each.
    EXPECT_EQ(All<Label>(smallest).size(), 18u);
}

// Painted as the window paints, in its font.
QImage Painted(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it must be filled before anything is drawn or
    // compared.
    image.fill(testcard::Background);
    QPainter painter(&image);
    painter.setFont(TFormTestcard().font());
    DrawTestCard(painter, width, height);
    return image;
}

TEST(TestCardPainting, KeepsTheRasterRules)
{
    // A pixel and its expected colour. Most edges are probed on both sides. The probes avoid other
    // white items: y 390 at the circle's sides lies between the tick, which ends at 388, and the
    // label, which starts at 392, while x 511 and 513 keep off the vertical centre line at 512.
    struct Spot {
        const char* what;
        int x, y;
        QColor colour;
    };
    const QColor grey = testcard::Background, white = testcard::White, red = testcard::Red, lime = testcard::Lime,
                 blue = testcard::Blue;
    // 1024 x 768: centre (512, 384).
    const std::vector<Spot> spots = {
        {"open background", 300, 100, grey},
        // The tick of the vertical scale at y 96 runs from x 508 to 517, the end left out.
        {"tick start", 508, 96, white},
        {"tick's last pixel", 516, 96, white},
        {"tick end point left out", 517, 96, grey},
        {"before the tick", 507, 96, grey},
        // The cross at (32, 32): red from 16 to 27, green from 27 to 37, blue from 37 to 48.
        {"left of the cross", 15, 32, grey},
        {"red arm start", 16, 32, red},
        {"red arm's last pixel", 26, 32, red},
        {"green centre from the red arm's end point", 27, 32, lime},
        {"centre", 32, 32, lime},
        {"green centre's last pixel", 36, 32, lime},
        {"blue arm from the centre's end point", 37, 32, blue},
        {"blue arm's last pixel", 47, 32, blue},
        {"right of the cross", 48, 32, grey},
        {"above the cross", 32, 15, grey},
        {"top arm", 32, 16, red},
        {"top arm's last pixel", 32, 26, red},
        {"bottom arm's last pixel", 32, 47, blue},
        {"below the cross", 32, 48, grey},
        // The strip at (32, 192): the black box covers x 22 to 41 and y 277 to 286.
        {"black box, top left", 22, 277, QColor(0, 0, 0)},
        {"black box, bottom right pixel", 41, 286, QColor(0, 0, 0)},
        {"right of the black box", 42, 286, grey},
        {"below the black box", 32, 287, grey},
        {"left of the black box", 21, 280, grey},
        {"second box", 32, 276, QColor(15, 15, 15)},
        {"white box, top", 32, 117, white},
        {"above the white box", 32, 116, grey},
        // The first circle spans x 384 to 640 and y 256 to 512, the excluded corner at (641, 513).
        {"circle's left edge", 384, 390, white},
        {"left of the circle", 383, 390, grey},
        {"circle's right edge", 640, 390, white},
        {"right of the circle", 641, 390, grey},
        {"circle's top", 511, 256, white},
        {"above the circle", 511, 255, grey},
        {"circle's bottom", 513, 512, white},
        {"below the circle", 513, 513, grey},
        // The first diagonal, x + y = 896: a 3-pixel pen at 45 degrees covers the five pixels of a
        // row whose centres lie within 1.5 pixels of the line.
        {"diagonal's middle", 738, 158, lime},
        {"diagonal, 2 left", 736, 158, lime},
        {"diagonal, 2 right", 740, 158, lime},
        {"left of the diagonal", 735, 158, grey},
        {"right of the diagonal", 741, 158, grey},
    };
    const QImage image = Painted(1024, 768);
    // Not an assertion, so one run reports every wrong spot.
    for (const Spot& spot : spots)
        EXPECT_EQ(QColor(image.pixel(spot.x, spot.y)), spot.colour) << spot.what << " at " << spot.x << ", " << spot.y;
}

TEST(TestCardPainting, LabelsStandOnOpaqueBoxes)
{
    // The label "384" left of the centre's tick: the horizontal centre line runs through its box,
    // which hides the line except where the white digits are.
    const QImage image = Painted(1024, 768);
    const QFontMetrics metrics = TFormTestcard().fontMetrics();
    const QSize size(metrics.horizontalAdvance("384"), metrics.height());
    // The box ends 8 pixels short of the centre line, at x 503, which leaves out the tick starting
    // at 508.
    const QRect box(QPoint(512 - size.width() - 8, 384 - size.height() / 2), size);
    int white = 0, hiddenLine = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c(image.pixel(x, y));
            // White text, smoothed at its edges, on the grey box: nothing of another colour.
            ASSERT_TRUE(c.red() == c.green() && c.green() == c.blue() && c.red() >= 64) << x << ", " << y;
            white += c == testcard::White;
            // Counts background pixels in the row of the centre line. Without an opaque box, that
            // row would be white throughout.
            hiddenLine += y == 384 && c == testcard::Background;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_GT(hiddenLine, 0);
    EXPECT_EQ(QColor(image.pixel(box.left() - 1, 384)), testcard::White) << "the line goes on outside the box";
}

TEST(TestCardPainting, TooSmallAnAreaShowsOnlyTheBackground)
{
    for (const QSize size : {QSize(1, 1), QSize(7, 50)}) {
        const QImage image = Painted(size.width(), size.height());
        // The expected image needs the same format as Painted uses, as QImage's comparison also
        // looks at the format.
        QImage background(size, QImage::Format_RGB32);
        background.fill(testcard::Background);
        EXPECT_TRUE(image == background) << size.width() << " x " << size.height();
    }
}

// Each test gets a form of its own. TearDown closes it even after a failed assertion, so the
// window, which stays on top, doesn't linger over the screen.
class TestCardWindow : public ::testing::Test {
protected:
    void TearDown() override { form.close(); }
    TFormTestcard form;
};

TEST_F(TestCardWindow, CoversTheScreenWithThePattern)
{
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Testcard"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.geometry(), QGuiApplication::primaryScreen()->geometry());
    // Converted because a grabbed pixmap may come back in another format, which would make the
    // images unequal whatever their pixels.
    const QImage shown = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(shown == Painted(form.width(), form.height()));
}

// One form serves all the cases, so this also checks that it can be shown again after closing.
TEST_F(TestCardWindow, ClosesOnCharacterKeysAndLeftClicksOnly)
{
    for (const showtest::CloseCase& c : showtest::ClickOrCharacterCases()) {
        SCOPED_TRACE(c.what);
        form.show();
        c.act(form);
        EXPECT_EQ(form.isVisible(), !c.closes);
        // Input that must not close the window leaves it visible; closing it here lets the next
        // case start from a hidden form.
        form.close();
    }
}

}  // namespace
