// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ThumbnailTestPictures.h"
#include "common/TestEnvironment.h"
#include "slides/PicturePanel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// A tile that shows a given thumbnail file and counts the questions for one.
class TFileTile : public TPicturePanel {
public:
    using TPicturePanel::TPicturePanel;
    std::string GetThumbnailFileName(const std::string&) override
    {
        ++asked;
        return thumbnail;
    }
    std::string thumbnail;
    int asked = 0;
};

// Colours a JPEG keeps to within a few steps.
bool Near(QRgb pixel, Qt::GlobalColor colour)
{
    const QColor expected(colour);
    return std::abs(qRed(pixel) - expected.red()) < 8 && std::abs(qGreen(pixel) - expected.green()) < 8 &&
           std::abs(qBlue(pixel) - expected.blue()) < 8;
}

// The tile as drawn, thumbnail and all.
QImage Shot(QWidget& tile)
{
    return tile.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class PicturePanelTest : public ::testing::Test {
protected:
    void SetUp() override { photos = paths::FromQString(testenv::NewFolder("tiles")) + "/"; }

    std::string Picture(const std::string& name, int width, int height)
    {
        thumbtest::WritePicture(photos + name, width, height);
        return photos + name;
    }

    QWidget grid;
    std::string photos;
};

TEST_F(PicturePanelTest, DrawsTheWholePictureFromItsFileRoundedAndCentred)
{
    struct Case {
        std::string name;
        int width, height;
        QRect image;
    };
    const std::vector<Case> cases = {
        {"wide.bmp", 200, 100, {6, 28, 88, 44}},
        {"photo.jpg", 640, 480, {6, 17, 88, 66}},
        {"tall.png", 480, 640, {17, 6, 66, 88}},
        {"small.bmp", 50, 40, {6, 15, 88, 70}},
        // 66.5 rounds to the even 66.
        {"odd.png", 176, 133, {6, 17, 88, 66}},
        {"wide.webp", 200, 100, {6, 28, 88, 44}},
        {"photo.heic", 160, 120, {6, 17, 88, 66}},
        {"tall.avif", 120, 160, {17, 6, 66, 88}},
    };
    for (const Case& c : cases) {
        TPicturePanel tile(&grid);
        tile.SetImageFileName(Picture(c.name, c.width, c.height));
        ASSERT_NE(tile.Image(), nullptr) << c.name;
        EXPECT_EQ(tile.Image()->geometry(), c.image) << c.name;
        // The whole picture is scaled down, not cut: each corner shows its own quarter.
        const QImage shot = Shot(tile);
        const QRect r = c.image.adjusted(2, 2, -3, -3);
        EXPECT_TRUE(Near(shot.pixel(r.topLeft()), Qt::red)) << c.name;
        EXPECT_TRUE(Near(shot.pixel(r.topRight()), Qt::green)) << c.name;
        EXPECT_TRUE(Near(shot.pixel(r.bottomLeft()), Qt::blue)) << c.name;
        EXPECT_TRUE(Near(shot.pixel(r.bottomRight()), Qt::white)) << c.name;
        EXPECT_EQ(tile.toolTip().toStdString(), c.name);
    }
}

TEST_F(PicturePanelTest, AThumbnailFileIsCentredInAControlOverhangingTheTile)
{
    // The picture's corner lands at ((101 - w) div 2, (101 - h) div 2): one pixel further for odd sizes.
    const std::vector<std::pair<QSize, QPoint>> cases = {{{88, 66}, {6, 17}}, {{87, 65}, {7, 18}}, {{66, 88}, {17, 6}}};
    for (const auto& [size, corner] : cases) {
        const std::string thumbnail = photos + "thumb.jpg";
        QImage black(size, QImage::Format_RGB32);
        black.fill(Qt::black);
        SaveJpegFile(black, thumbnail);
        TFileTile tile(&grid);
        tile.thumbnail = thumbnail;
        tile.SetImageFileName("/photos/not-read.jpg");
        EXPECT_EQ(tile.Image()->geometry(), QRect(-2, -2, 105, 105));
        const QImage shot = Shot(tile);
        const QRect picture(corner, size);
        EXPECT_LT(qGray(shot.pixel(picture.topLeft())), 16) << size.width();
        EXPECT_LT(qGray(shot.pixel(picture.bottomRight())), 16) << size.width();
        EXPECT_GT(qGray(shot.pixel(picture.topLeft() - QPoint(1, 0))), 64) << size.width();
        EXPECT_GT(qGray(shot.pixel(picture.topLeft() - QPoint(0, 1))), 64) << size.width();
        EXPECT_GT(qGray(shot.pixel(picture.bottomRight() + QPoint(1, 1))), 64) << size.width();
    }
}

TEST_F(PicturePanelTest, FileNameChanges)
{
    TFileTile tile(&grid);
    const std::string picture = Picture("a.bmp", 40, 30);
    tile.SetImageFileName(picture);
    tile.SetImageFileName(picture);
    EXPECT_EQ(tile.asked, 1);
    // An empty name takes the thumbnail away; the tooltip stays.
    tile.SetImageFileName("");
    EXPECT_EQ(tile.Image(), nullptr);
    EXPECT_EQ(tile.toolTip(), "a.bmp");
    EXPECT_EQ(tile.ImageFileName(), "");
}

TEST_F(PicturePanelTest, APictureThatCannotBeReadLeavesAnEmptyImage)
{
    TPicturePanel tile(&grid);
    testenv::WriteFile(paths::ToDisplay(photos + "broken.png"), "no PNG");
    EXPECT_EQ(testenv::ErrorOf([&] { tile.SetImageFileName(photos + "broken.png"); }), "Error Reading File!");
    EXPECT_EQ(tile.ImageFileName(), photos + "broken.png");
    EXPECT_EQ(tile.toolTip(), "broken.png");
    ASSERT_NE(tile.Image(), nullptr);
    TPicturePanel blank(&grid);
    EXPECT_EQ(Shot(tile), Shot(blank));
}

TEST_F(PicturePanelTest, KeepsItsSizeAndItsCaptionOnTheBottomEdge)
{
    TPicturePanel tile(&grid);
    EXPECT_FALSE(tile.isVisibleTo(&grid));
    tile.resize(200, 50);
    tile.setGeometry(0, 0, 30, 300);
    EXPECT_EQ(tile.size(), QSize(100, 100));
    tile.SetImageCaption("12");
    EXPECT_EQ(tile.ImageCaption(), "12");
    const auto* label = tile.findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "12");
    EXPECT_EQ(label->x(), 1);
    EXPECT_EQ(label->geometry().bottom(), 99);
}

TEST_F(PicturePanelTest, RefusesItselfAndItsOwnThumbnailTakesEverythingElse)
{
    TPicturePanel t(&grid), u(&grid);
    t.SetImageFileName(Picture("t.bmp", 10, 10));
    u.SetImageFileName(Picture("u.bmp", 10, 10));
    QWidget* const ti = t.Image();
    QWidget* const ui = u.Image();
    QObject desktop;
    struct Case {
        const char* what;
        QObject* target;
        QObject* source;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"tile over itself", &t, &t, false},           {"tile over another", &t, &u, true},
        {"own thumbnail over tile", &t, ti, false},    {"other thumbnail over tile", &t, ui, true},
        {"thumbnail over itself", ti, ti, false},      {"other thumbnail over thumbnail", ti, ui, true},
        {"own tile over thumbnail", ti, &t, false},    {"other tile over thumbnail", ti, &u, true},
        {"from outside over tile", &t, nullptr, true}, {"something else over thumbnail", ti, &desktop, true},
    };
    for (const Case& c : cases) EXPECT_EQ(TPicturePanel::AcceptsDrop(c.target, c.source), c.accepted) << c.what;
    EXPECT_EQ(TPicturePanel::TileOf(ti), &t);
    EXPECT_EQ(TPicturePanel::TileOf(&u), &u);
    EXPECT_EQ(TPicturePanel::TileOf(&desktop), nullptr);
}

// Sends a whole drag (enter, move, drop) of files from the desktop at point of target; true when
// the move was accepted.
bool DropFiles(QWidget* target, QPoint point, QMimeData& data)
{
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return true;
}

TEST_F(PicturePanelTest, DropsClimbToTheGridInItsCoordinates)
{
    TPicturePanel tile(&grid);
    tile.move(200, 100);
    tile.show();
    grid.show();
    tile.SetImageFileName(Picture("photo.bmp", 640, 480));
    ASSERT_EQ(tile.Image()->pos(), QPoint(6, 17));
    std::vector<QPoint> points;
    std::vector<QStringList> files;
    tile.OnParentDragDrop = [&](QObject* source, QPoint point) {
        EXPECT_EQ(source, nullptr);
        points.push_back(point);
        files.push_back(QUrl::toStringList(tile.ForwardedDropData()->urls()));
    };
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/photos/new.jpg")});
    EXPECT_TRUE(DropFiles(tile.Image(), {10, 20}, data));
    EXPECT_TRUE(DropFiles(&tile, {2, 3}, data));
    EXPECT_EQ(points, (std::vector<QPoint>{{216, 137}, {202, 103}}));
    EXPECT_EQ(files, (std::vector<QStringList>(2, {"file:///photos/new.jpg"})));
    EXPECT_EQ(tile.ForwardedDropData(), nullptr);
}

}  // namespace
