// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ThumbnailTestPictures.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"
#include "platform/Paths.h"
#include "slides/PicturePanel.h"
#include "slides/SlideModel.h"
#include "slides/ThumbnailCache.h"
#include "slides/ThumbnailPath.h"
#include "slides/TileThumbnails.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace {

// Colours a JPEG keeps to within a few steps.
bool Near(QRgb pixel, Qt::GlobalColor colour)
{
    const QColor expected(colour);
    return std::abs(qRed(pixel) - expected.red()) < 8 && std::abs(qGreen(pixel) - expected.green()) < 8 &&
           std::abs(qBlue(pixel) - expected.blue()) < 8;
}

class PicturePanelTest : public ::testing::Test {
protected:
    std::string Picture(const std::string& name, int width, int height)
    {
        thumbtest::WritePicture(photos + name, width, height);
        return photos + name;
    }

    // The tile of a one-slide list, painted as the grid paints it.
    QImage Shot(const std::string& picture, TSlideTile tile)
    {
        TSlideList list;
        list.Add(picture, tile);
        TSlideModel model(list);
        TPicturePanel panel(model, thumbnails);
        QImage shot(100, 100, QImage::Format_RGB32);
        shot.fill(Qt::magenta);
        QPainter painter(&shot);
        QStyleOptionViewItem option;
        option.initFrom(&widget);
        option.rect = QRect(0, 0, 100, 100);
        painter.setFont(widget.font());
        option.font = widget.font();
        option.fontMetrics = widget.fontMetrics();
        panel.paint(&painter, option, model.index(0));
        painter.end();
        return shot;
    }

    QWidget widget;
    std::string photos = paths::FromQString(testenv::NewFolder("tiles")) + "/";
    std::string root = paths::FromQString(testenv::NewFolder("cache")) + "/";
    TThumbnailCache cache{root};
    TTileThumbnails thumbnails{cache};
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
        const std::string picture = Picture(c.name, c.width, c.height);
        const TTileThumbnails::Shown& shown = thumbnails.Thumbnail(picture, TSlideTile::Picture);
        EXPECT_EQ(QRect(shown.corner, shown.picture.size()), c.image) << c.name;
        // The whole picture is scaled down, not cut: each corner shows its own quarter.
        const QImage shot = Shot(picture, TSlideTile::Picture);
        const QRect r = c.image.adjusted(2, 2, -3, -3);
        EXPECT_TRUE(Near(shot.pixel(r.topLeft()), Qt::red)) << c.name;
        EXPECT_TRUE(Near(shot.pixel(r.topRight()), Qt::green)) << c.name;
        EXPECT_TRUE(Near(shot.pixel(r.bottomLeft()), Qt::blue)) << c.name;
        EXPECT_TRUE(Near(shot.pixel(r.bottomRight()), Qt::white)) << c.name;
    }
}

TEST_F(PicturePanelTest, AThumbnailFileIsCentredInAControlOverhangingTheTile)
{
    // The picture's corner lands at ((101 - w) div 2, (101 - h) div 2): one pixel further for odd sizes.
    const std::vector<std::pair<QSize, QPoint>> cases = {{{88, 66}, {6, 17}}, {{87, 65}, {7, 18}}, {{66, 88}, {17, 6}}};
    for (const auto& [size, corner] : cases) {
        // Each its own picture, as the held thumbnails are by picture.
        const std::string picture = photos + "not-read-" + std::to_string(size.width()) + ".jpg";
        QImage black(size, QImage::Format_RGB32);
        black.fill(Qt::black);
        const std::string thumbnail = thumbnailpath::CacheFileName(root, picture);
        QDir().mkpath(paths::ToDisplay(paths::ExtractFilePath(thumbnail)));
        // As the cache writes it, with the mark of the rule it was made under.
        SaveJpegFile(black, thumbnail, 90, thumbnailpath::RuleMarker(cache.AutoRotate()));
        const QImage shot = Shot(picture, TSlideTile::CacheFile);
        const QRect shown(corner, size);
        EXPECT_LT(qGray(shot.pixel(shown.topLeft())), 16) << size.width();
        EXPECT_LT(qGray(shot.pixel(shown.bottomRight())), 16) << size.width();
        EXPECT_GT(qGray(shot.pixel(shown.topLeft() - QPoint(1, 0))), 64) << size.width();
        EXPECT_GT(qGray(shot.pixel(shown.topLeft() - QPoint(0, 1))), 64) << size.width();
        EXPECT_GT(qGray(shot.pixel(shown.bottomRight() + QPoint(1, 1))), 64) << size.width();
    }
}

// An 800 x 600 PNG as the grid shows it: from its cache file (87 x 65, placed as in the control
// that overhangs the tile), or drawn from the picture (88 x 66) where no cache file can be written.
TEST_F(PicturePanelTest, ShowsTheCachedThumbnailOrDrawsFromThePicture)
{
    QImage red(800, 600, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(paths::ToDisplay(photos + "wide.png")));
    testenv::WriteFile(paths::ToDisplay(photos + "plain-file"), "x");
    struct Case {
        std::string cacheRoot;
        QRect shown;
    };
    for (const Case& c : {Case{photos + "cache/", {7, 18, 87, 65}}, Case{photos + "plain-file/", {6, 17, 88, 66}}}) {
        TThumbnailCache other(c.cacheRoot);
        TTileThumbnails held(other);
        const TSlideTile tile =
            other.ThumbnailFor(photos + "wide.png").empty() ? TSlideTile::Picture : TSlideTile::CacheFile;
        const TTileThumbnails::Shown& shown = held.Thumbnail(photos + "wide.png", tile);
        EXPECT_EQ(QRect(shown.corner, shown.picture.size()), c.shown) << c.cacheRoot;
        EXPECT_TRUE(Near(shown.picture.pixel(0, 0), Qt::red)) << c.cacheRoot;
    }
    EXPECT_TRUE(paths::FileExists(photos + "cache/GLMcache" + photos + "wide.png.jpg"));
}

TEST_F(PicturePanelTest, APictureThatCannotBeReadLeavesAnEmptyTile)
{
    testenv::WriteFile(paths::ToDisplay(photos + "broken.png"), "no PNG");
    EXPECT_EQ(testenv::ErrorOf([&] { thumbnails.DrawnFromPicture(photos + "broken.png"); }), "Error Reading File!");
    EXPECT_TRUE(thumbnails.Thumbnail(photos + "broken.png", TSlideTile::Picture).picture.isNull());
    EXPECT_EQ(Shot(photos + "broken.png", TSlideTile::Picture), Shot(photos + "none.png", TSlideTile::None));
}

// A damaged cache file is made again from the picture when its tile comes on screen.
TEST_F(PicturePanelTest, ADamagedThumbnailFileIsMadeAgainWhenShown)
{
    const std::string picture = Picture("photo.jpg", 640, 480);
    const std::string thumbnail = cache.ThumbnailFor(picture);
    const std::string whole = testenv::ReadFile(paths::ToDisplay(thumbnail));
    testenv::WriteFile(paths::ToDisplay(thumbnail), whole.substr(0, whole.size() / 2));
    const TTileThumbnails::Shown& shown = thumbnails.Thumbnail(picture, TSlideTile::CacheFile);
    EXPECT_EQ(shown.picture.size(), QSize(88, 66));
    EXPECT_EQ(testenv::ReadFile(paths::ToDisplay(thumbnail)), whole);
}

// A link planted where a thumbnail file should be is never read through: the thumbnail is made
// again from the picture, in the link's place.
TEST_F(PicturePanelTest, AThumbnailIsNeverReadThroughALink)
{
    const std::string picture = Picture("photo.jpg", 640, 480);
    const std::string thumbnail = cache.ThumbnailFor(picture);
    QImage green(88, 66, QImage::Format_RGB32);
    green.fill(Qt::green);
    const std::string elsewhere = photos + "elsewhere.jpg";
    SaveJpegFile(green, elsewhere, 90, thumbnailpath::RuleMarker(cache.AutoRotate()));
    ASSERT_EQ(std::remove(thumbnail.c_str()), 0);
    ASSERT_EQ(symlink(elsewhere.c_str(), thumbnail.c_str()), 0);
    const TTileThumbnails::Shown& shown = thumbnails.Thumbnail(picture, TSlideTile::CacheFile);
    ASSERT_FALSE(shown.picture.isNull());
    EXPECT_TRUE(Near(shown.picture.pixel(2, 2), Qt::red)) << "the picture's own top-left quarter";
    EXPECT_TRUE(Near(QImage(paths::ToDisplay(elsewhere)).pixel(2, 2), Qt::green)) << "the link's target untouched";
}

// The workers only look at a fresh cache file's times, whatever its path leads through; its bytes
// are read only through the cache's own folders, so a folder link planted in the cache never
// shows another picture, and its target is left alone.
TEST_F(PicturePanelTest, AFolderLinkInTheCacheIsNeverReadThrough)
{
    const std::string picture = Picture("photo.jpg", 640, 480);
    const std::string thumbnail = cache.ThumbnailFor(picture);
    const std::string folder = paths::ExtractFilePath(thumbnail);
    const std::string planted = paths::FromQString(testenv::NewFolder("planted")) + "/";
    QImage green(88, 66, QImage::Format_RGB32);
    green.fill(Qt::green);
    SaveJpegFile(green, planted + paths::ExtractFileName(thumbnail), 90, thumbnailpath::RuleMarker(cache.AutoRotate()));
    ASSERT_TRUE(QDir(paths::ToDisplay(folder)).removeRecursively());
    ASSERT_EQ(symlink(planted.c_str(), folder.substr(0, folder.size() - 1).c_str()), 0);

    cache.Prefetch({picture}, 1);
    std::optional<std::string> taken;
    while (!(taken = cache.TakePrefetched(picture))) QThread::msleep(1);
    const TTileThumbnails::Shown& shown = thumbnails.Thumbnail(picture, TSlideTile::CacheFile);
    ASSERT_FALSE(shown.picture.isNull());
    EXPECT_TRUE(Near(shown.picture.pixel(2, 2), Qt::red)) << "the picture's own top-left quarter";
    EXPECT_TRUE(Near(QImage(paths::ToDisplay(planted + paths::ExtractFileName(thumbnail))).pixel(2, 2), Qt::green));
}

TEST_F(PicturePanelTest, TheCaptionStandsInTheBottomLeftCornerUnderThePicture)
{
    const QFontMetrics metrics = widget.fontMetrics();
    EXPECT_EQ(TPicturePanel::CaptionBox(metrics), QRect(1, 100 - metrics.height(), 99, metrics.height()));
    // The caption's ink lies within its box, on a tile without a thumbnail.
    const QImage shot = Shot(photos + "none.png", TSlideTile::None);
    const QColor ink = widget.palette().color(QPalette::WindowText);
    int inked = 0;
    for (int y = 1; y < 99; ++y)
        for (int x = 1; x < 99; ++x)
            if (QColor(shot.pixel(x, y)) == ink) {
                ++inked;
                EXPECT_TRUE(TPicturePanel::CaptionBox(metrics).contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(inked, 0);
}

// A slide whose thumbnail could not be made has a tile of its own: a mark in the middle, its file
// name under it, the caption in its corner; its picture is not read again to paint it.
TEST_F(PicturePanelTest, ATileThatFailedShowsItsMarkAndFileName)
{
    // A picture that reads well, so that anything of it on the tile would show.
    const std::string picture = Picture("harbour.png", 640, 480);
    const QImage marked = Shot(picture, TSlideTile::Failed);
    const QImage plain = Shot(picture, TSlideTile::None);
    const QFontMetrics metrics = widget.fontMetrics();
    const QRect caption = TPicturePanel::CaptionBox(metrics);
    int reddish = 0;
    QRect drawn;
    for (int y = 2; y < 98; ++y)
        for (int x = 2; x < 98; ++x) {
            const QColor pixel = marked.pixelColor(x, y);
            EXPECT_NE(pixel, QColor(Qt::green)) << "nothing of the picture, at " << x << "," << y;
            EXPECT_NE(pixel, QColor(Qt::blue)) << "nothing of the picture, at " << x << "," << y;
            if (pixel.red() > 150 && pixel.green() < 90 && pixel.blue() < 90) ++reddish;
            if (pixel != plain.pixelColor(x, y) && !caption.contains(x, y)) drawn |= QRect(x, y, 1, 1);
        }
    EXPECT_GT(reddish, 40) << "the red badge";
    // The mark and the name stand in the middle, above the caption and clear of the tile's edge.
    EXPECT_LT(std::abs(drawn.center().x() - 50), 4) << drawn.x() << "," << drawn.width();
    EXPECT_LE(drawn.bottom(), caption.top());
    EXPECT_GE(drawn.top(), 8);
    // The file name's line is there, under the mark: take it away and the ink under the mark goes.
    const QImage unnamed = Shot("/", TSlideTile::Failed);
    bool named = false;
    for (int y = 54; y < 54 + metrics.height(); ++y)
        for (int x = 4; x < 96; ++x) named = named || marked.pixelColor(x, y) != unnamed.pixelColor(x, y);
    EXPECT_TRUE(named);
}

TEST_F(PicturePanelTest, TheModelNamesEachSlideByItsIndexAndFileName)
{
    TSlideList list;
    for (const char* entry : {"/photos/a.jpg", "/photos/harbour.jpg;2001:07:14 10:00:00"}) list.Add(entry);
    TSlideModel model(list);
    EXPECT_EQ(model.index(1).data(Qt::DisplayRole).toString(), "1");
    EXPECT_EQ(model.index(1).data(Qt::ToolTipRole).toString(), "harbour.jpg");
    EXPECT_EQ(model.index(1).data(Qt::AccessibleTextRole).toString(), "1, harbour.jpg");
    EXPECT_EQ(model.PicturePath(model.index(1)), "/photos/harbour.jpg");
    EXPECT_FALSE(model.index(2).data().isValid());

    // A slide whose tile failed says so, its tooltip with the error, wherever it moves; a list
    // replaced forgets it.
    model.SetFailed(0, "JPEG error #53");
    model.Move(0, 2);
    EXPECT_EQ(model.index(1).data(Qt::ToolTipRole).toString(), "a.jpg\nCannot be shown: JPEG error #53");
    EXPECT_EQ(model.index(1).data(Qt::AccessibleTextRole).toString(), "1, a.jpg, cannot be shown");
    EXPECT_EQ(model.index(0).data(Qt::ToolTipRole).toString(), "harbour.jpg");
    EXPECT_EQ(model.Failure(0), "");
    model.Replace([&] {});
    EXPECT_EQ(model.Failure(1), "");
}

// At most Capacity() thumbnails are held; the least recently shown goes first, and one held is
// not read again.
TEST_F(PicturePanelTest, HoldsABoundedNumberOfThumbnails)
{
    std::vector<std::string> pictures;
    for (int i = 0; i < 4; ++i) pictures.push_back(Picture("p" + std::to_string(i) + ".bmp", 40, 30));
    thumbnails.SetCapacity(3);
    for (int i : {0, 1, 2, 0, 3}) thumbnails.Thumbnail(pictures[size_t(i)], TSlideTile::Picture);
    EXPECT_TRUE(thumbnails.Holds(pictures[0]));
    EXPECT_FALSE(thumbnails.Holds(pictures[1])) << "the least recently shown";
    EXPECT_TRUE(thumbnails.Holds(pictures[2]));
    EXPECT_TRUE(thumbnails.Holds(pictures[3]));
    std::remove(pictures[0].c_str());
    EXPECT_FALSE(thumbnails.Thumbnail(pictures[0], TSlideTile::Picture).picture.isNull());
}

}  // namespace
