// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SlideDate.h"
#include "app/SorterFixture.h"
#include "common/ExifBytes.h"
#include "imaging/JpegEncoder.h"

#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStringListModel>
#include <QStyle>
#include <QUrl>

namespace {

TEST_F(Sorter, TilesStandInRowsOfWhatTheBoxLessTheScrollBarHolds)
{
    const int extent = form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    struct Case {
        int usableWidth;
        int perRow;
    };
    for (const Case& c : {Case{601, 6}, Case{599, 5}, Case{250, 2}}) {
        SCOPED_TRACE(c.usableWidth);
        Open(14, c.usableWidth + extent);
        ASSERT_EQ(form->ScrollBoxSorter->width(), c.usableWidth + extent);
        for (int i = 0; i < 14; ++i) {
            ASSERT_TRUE(Tile(i)) << i;
            EXPECT_EQ(Tile(i)->pos(), QPoint(i % c.perRow * 100, i / c.perRow * 100)) << i;
            EXPECT_EQ(Tile(i)->ImageCaption(), QString::number(i));
            EXPECT_EQ(Tile(i)->index.row(), i);
        }
    }
    form->ArrangeSlides();
    EXPECT_EQ(form->StatusPanel0->text(), "14 slides");
}

TEST_F(Sorter, ScrolledGridKeepsItsPlaceAndCountsDropRowsFromTheTop)
{
    Open(60, 618);
    form->ScrollBoxSorter->verticalScrollBar()->setValue(250);
    form->ArrangeSlides();
    EXPECT_EQ(Tile(0)->visible.topLeft(), QPoint(0, -250));
    EXPECT_EQ(Tile(6)->visible.topLeft(), QPoint(0, -150));

    // The left half of the visible row at 50 is row 3 of the grid: before slide 18.
    form->ScrollBoxSorterDragDrop(Tile(0)->index, 20, 60);
    EXPECT_EQ(form->StatusPanel1->text(), "Move slide:0 to: 18");
    EXPECT_EQ(Order()[17], 0);
}

TEST_F(Sorter, DropsMoveSlidesWithTheirTilesAndRenumber)
{
    struct Case {
        const char* what;
        int from;
        QPoint point;
        std::vector<int> order;
        const char* panel;
    };
    // Rows of six in a 618-pixel window.
    const std::vector<Case> cases{
        {"onto the left half of slide 3", 0, {320, 40}, {1, 2, 0, 3, 4, 5, 6, 7}, "Move slide:0 to: 3"},
        {"back onto the left half of slide 1", 5, {120, 40}, {0, 5, 1, 2, 3, 4, 6, 7}, "Move slide:5 to: 1"},
        {"below the last row", 1, {50, 350}, {0, 2, 3, 4, 5, 6, 7, 1}, "Move slide:1 to: 8"},
        {"on its own boundary", 4, {480, 10}, {0, 1, 2, 3, 4, 5, 6, 7}, "Move slide:4 to: 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(8, 618);
        EXPECT_FALSE(form->ListChanged);
        form->ScrollBoxSorterDragDrop(Tile(c.from)->index, c.point.x(), c.point.y());
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(form->StatusPanel1->text(), c.panel);
        EXPECT_TRUE(form->ListChanged) << "even where the order stays";
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Tile(i)->ImageFileName(), PicturePath(c.order[size_t(i)])) << "tiles travel with their slides";
            EXPECT_EQ(Tile(i)->ImageCaption(), QString::number(i));
            EXPECT_EQ(Tile(i)->pos(), QPoint(i % 6 * 100, i / 6 * 100));
        }
    }
}

// A tile is refused over itself and over its own picture, and taken over any other tile or picture
// and over the grid around them.
TEST_F(Sorter, ATileIsRefusedOnlyOverItself)
{
    Open(60, 618);
    form->ScrollBoxSorter->verticalScrollBar()->setValue(40);
    const TSlideGridView& grid = *form->ScrollBoxSorter;
    struct Case {
        const char* what;
        int dragged;
        QPoint point;  // in the visible part of the grid
        bool accepted;
    };
    // Slide 8 stands at (200, 100) of the grid, 60 pixels from the visible top; its picture is
    // in its middle.
    const std::vector<Case> cases{
        {"its own tile's corner", 8, {201, 61}, false},
        {"its own picture", 8, {250, 110}, false},
        {"another tile", 0, {250, 110}, true},
        {"its own tile from another", 7, {250, 110}, true},
        {"beside the last column", 8, {610, 110}, true},
        {"below the last row", 8, {50, 400}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(grid.AcceptsTileDrop(Tile(c.dragged)->index, c.point), c.accepted) << c.what;
    EXPECT_TRUE(grid.AcceptsTileDrop(QModelIndex(), {250, 110})) << "nothing of ours dragged";
}

TEST_F(Sorter, ADropOfSomethingElseChangesNothing)
{
    Open(3, 618);
    QStringListModel stranger({"/elsewhere/a.jpg"});
    form->ScrollBoxSorterDragDrop(stranger.index(0), 10, 10);
    form->ScrollBoxSorterDragDrop(QModelIndex(), 10, 10);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(form->ListChanged);
    EXPECT_TRUE(form->StatusPanel1->text().isEmpty());
}

TEST_F(Sorter, SortByFilenameOrdersTheTilesToo)
{
    for (const char* name : {"B.png", "a.png", "c.png"}) WritePicture(QString::fromStdString(folder + name));
    form->resize(618, 470);
    form->DropFiles({folder + "B.png", folder + "c.png", folder + "a.png"});
    form->ListChanged = false;
    form->SortByFilename1Click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{folder + "a.png", folder + "B.png", folder + "c.png"}));
    ASSERT_TRUE(Tile(0));
    EXPECT_EQ(Tile(0)->ImageFileName(), folder + "a.png");
    EXPECT_EQ(Tile(0)->pos(), QPoint(0, 0));
    EXPECT_EQ(Tile(1)->ImageCaption(), "1");
    EXPECT_TRUE(form->ListChanged);
}

// The date of the overlay: the list's own, else the picture's EXIF (read only with the setting on);
// dated slides oldest first, then the undated by name; tiles travel and are renumbered.
TEST_F(Sorter, SortByDateTakenOrdersByTheDateTheOverlayShows)
{
    const exifbytes::Tiff tiff;
    const auto photo = [&](const std::string& name, const char* taken) {
        std::string jpeg = EncodeJpeg(QImage(40, 30, QImage::Format_RGB32));
        if (taken)
            jpeg = exifbytes::WithApp1(jpeg, exifbytes::App1Payload(tiff.Build(
                                                 {}, {exifbytes::Tiff::AsciiTag(exifbytes::DateTimeOriginal, taken)})));
        testenv::WriteFile(QString::fromStdString(folder + name), jpeg);
        return folder + name;
    };
    const std::string entries[] = {
        photo("undated-b.jpg", nullptr),
        photo("camera-a.jpg", "2003:05:06 07:08:09"),
        // The list's date wins over the picture's.
        photo("listed-2001.jpg", "2009:01:01 00:00:00") + ";2001:07:14 10:22:33;1/250;8;;;50",
        photo("Undated-a.jpg", nullptr),
        photo("camera-b.jpg", "2002:01:01 00:00:00"),
    };
    std::string list = "";
    for (const std::string& entry : entries) list += entry + "\r\n";
    listFile = folder + "dates.glm";
    testenv::WriteFile(QString::fromStdString(listFile), list);
    const auto sorted = [&](bool readCameraData) {
        form->OpenSlideList(listFile);
        form->Settings.ReadCameraData->Value = readCameraData;
        form->ListChanged = false;
        form->SortByDateTaken1Click();
        EXPECT_TRUE(form->ListChanged);
        std::vector<std::string> names;
        for (int i = 0; i < form->SlideList.Count(); ++i) {
            if (!Tile(i)) {
                ADD_FAILURE() << "slide " << i << " has no tile";
                continue;
            }
            EXPECT_EQ(Tile(i)->ImageFileName(), ExtractSlidePath(form->SlideList.Strings(i)));
            EXPECT_EQ(Tile(i)->ImageCaption(), QString::number(i));
            names.push_back(paths::ExtractFileName(ExtractSlidePath(form->SlideList.Strings(i))));
        }
        return names;
    };
    // The pictures' dates run against their names, so the two orders differ.
    EXPECT_EQ(sorted(true), (std::vector<std::string>{"listed-2001.jpg", "camera-b.jpg", "camera-a.jpg",
                                                      "Undated-a.jpg", "undated-b.jpg"}));
    EXPECT_EQ(sorted(false), (std::vector<std::string>{"listed-2001.jpg", "camera-a.jpg", "camera-b.jpg",
                                                       "Undated-a.jpg", "undated-b.jpg"}));
    EXPECT_EQ(form->SortByDateTaken1->text(), "Sort by date taken");
}

// The camera's date is read from a picture by its content, whatever its name says.
TEST_F(Sorter, TheDateTakenIsReadFromAPictureOfAnyName)
{
    const exifbytes::Tiff tiff;
    const std::string jpeg =
        exifbytes::WithApp1(EncodeJpeg(QImage(40, 30, QImage::Format_RGB32)),
                            exifbytes::App1Payload(tiff.Build(
                                {}, {exifbytes::Tiff::AsciiTag(exifbytes::DateTimeOriginal, "2003:05:06 07:08:09")})));
    for (const char* name : {"taken.jpeg", "taken.JPG", "named-as-png.png"}) {
        SCOPED_TRACE(name);
        testenv::WriteFile(QString::fromStdString(folder + name), jpeg);
        const std::optional<QDateTime> taken = SlideDateTaken(folder + name, true);
        ASSERT_TRUE(taken.has_value());
        EXPECT_EQ(taken->toString("yyyy-MM-dd hh:mm:ss"), "2003-05-06 07:08:09");
    }
}

// A change paints only the tiles from its place on: a slide added at the end leaves every tile
// before it as it was, and a move leaves those before the first slide that moved.
TEST_F(Sorter, ArrangingPaintsOnlyFromWhereTheListChanged)
{
    Open(10, 618);
    struct PaintWatch : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } watch;
    QWidget* viewport = form->ScrollBoxSorter->viewport();
    QApplication::processEvents();
    viewport->installEventFilter(&watch);
    const auto paintedTiles = [&] {
        QApplication::processEvents();
        std::vector<int> tiles;
        for (int i = 0; i < form->SlideList.Count(); ++i)
            if (watch.painted.intersects(Tile(i)->visible)) tiles.push_back(i);
        watch.painted = QRegion();
        return tiles;
    };
    WritePicture(Picture(10));
    form->DropFiles({PicturePath(10)});
    EXPECT_EQ(paintedTiles(), (std::vector<int>{10}));
    // Slide 8 taken to the end: slides 8, 9 and 10 change places.
    form->ScrollBoxSorterDragDrop(Tile(8)->index, 560, 150);
    EXPECT_EQ(paintedTiles(), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(Tile(10)->pos(), QPoint(400, 100));
    // A wider window (rows of eight) moves every tile whose place changed.
    form->resize(818, 470);
    EXPECT_EQ(Tile(7)->pos(), QPoint(700, 0));
    EXPECT_EQ(Tile(10)->pos(), QPoint(200, 100));
}

// Files from the desktop are taken wherever they are dropped on the grid, on a tile or beside them.
TEST_F(Sorter, DesktopFilesDroppedOnTheGridAreAdded)
{
    for (const QPoint point : {QPoint(450, 300), QPoint(10, 10)}) {
        SCOPED_TRACE(point.x());
        Open(2, 618);
        WritePicture(Picture(2));
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(Picture(2))});
        QMimeData text;
        text.setText("not a file");
        // Qt hands drag events only to the window a drag is over, so the grid's filter is given them.
        QObject& window = *form;
        QWidget* viewport = form->ScrollBoxSorter->viewport();
        QDragMoveEvent over(point, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        window.eventFilter(viewport, &over);
        EXPECT_FALSE(over.isAccepted());
        QDragMoveEvent overWithFiles(point, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        window.eventFilter(viewport, &overWithFiles);
        EXPECT_TRUE(overWithFiles.isAccepted());
        QDropEvent drop(point, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        window.eventFilter(viewport, &drop);
        EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
        ASSERT_TRUE(Tile(2));
        EXPECT_EQ(Tile(2)->pos(), QPoint(200, 0));
        EXPECT_TRUE(form->ListChanged);
    }
}

}  // namespace
