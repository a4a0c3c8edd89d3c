// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MySlidePreview.h"
#include "common/TestEnvironment.h"
#include "platform/Paths.h"
#include "slides/ThumbnailCache.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace {

// An 800 x 600 PNG shown by the grid's tile: from its cache file (87 x 65, in the control that
// overhangs the tile), or drawn from the picture (88 x 66) when the cache cannot be written.
TEST(MySlidePreview, ShowsTheCachedThumbnailOrDrawsFromThePicture)
{
    const std::string folder = paths::FromQString(testenv::NewFolder("preview")) + "/";
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(paths::ToDisplay(folder + "wide.png")));
    testenv::WriteFile(paths::ToDisplay(folder + "plain-file"), "x");

    struct Case {
        std::string cacheRoot;
        QRect image;
        QRect shown;
    };
    const std::vector<Case> cases = {
        {folder + "cache/", {-2, -2, 105, 105}, {7, 18, 87, 65}},
        {folder + "plain-file/", {6, 17, 88, 66}, {6, 17, 88, 66}},
    };
    for (const Case& c : cases) {
        TThumbnailCache cache(c.cacheRoot);
        QWidget grid;
        TMySlidePreview tile(&grid, cache);
        tile.SetImageFileName(folder + "wide.png");
        ASSERT_NE(tile.Image(), nullptr);
        EXPECT_EQ(tile.Image()->geometry(), c.image) << c.cacheRoot;
        const QImage shot = tile.grab().toImage();
        const auto red = [&](QPoint p) { return qRed(shot.pixel(p)) > 200 && qGreen(shot.pixel(p)) < 60; };
        EXPECT_TRUE(red(c.shown.topLeft()) && red(c.shown.bottomRight())) << c.cacheRoot;
        EXPECT_FALSE(red(c.shown.topLeft() - QPoint(1, 1)) || red(c.shown.bottomRight() + QPoint(1, 1))) << c.cacheRoot;
    }
    EXPECT_TRUE(paths::FileExists(folder + "cache/GLMcache" + folder + "wide.png.jpg"));
}

}  // namespace
