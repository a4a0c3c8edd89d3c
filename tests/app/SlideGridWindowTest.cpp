// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"
#include "common/ExifBytes.h"
#include "imaging/JpegImage.h"

#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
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
            EXPECT_EQ(Tile(i)->pos(), QPoint(i % c.perRow * 100, i / c.perRow * 100)) << i;
            EXPECT_EQ(Tile(i)->ImageCaption(), QString::number(i));
            EXPECT_EQ(Tile(i)->Tag, i);
            EXPECT_TRUE(Tile(i)->isVisible());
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
    QWidget* viewport = form->ScrollBoxSorter->viewport();
    EXPECT_EQ(Tile(0)->mapTo(viewport, QPoint(0, 0)), QPoint(0, -250));
    EXPECT_EQ(Tile(6)->mapTo(viewport, QPoint(0, 0)), QPoint(0, -150));

    // The left half of the visible row at 50 is row 3 of the grid: before slide 18.
    form->ScrollBoxSorterDragDrop(Tile(0), 20, 60);
    EXPECT_EQ(form->StatusPanel1->text(), "Move slide:0 to: 18");
    EXPECT_EQ(Order()[17], 0);
}

TEST_F(Sorter, DropsMoveSlidesWithTheirTilesAndRenumber)
{
    struct Case {
        const char* what;
        int from;
        bool byPicture;  // the drag started on the tile's picture
        QPoint point;
        std::vector<int> order;
        const char* panel;
    };
    // Rows of six in a 618-pixel window.
    const std::vector<Case> cases{
        {"onto the left half of slide 3", 0, false, {320, 40}, {1, 2, 0, 3, 4, 5, 6, 7}, "Move slide:0 to: 3"},
        {"back onto the left half of slide 1", 5, true, {120, 40}, {0, 5, 1, 2, 3, 4, 6, 7}, "Move slide:5 to: 1"},
        {"below the last row", 1, false, {50, 350}, {0, 2, 3, 4, 5, 6, 7, 1}, "Move slide:1 to: 8"},
        {"on its own boundary", 4, false, {480, 10}, {0, 1, 2, 3, 4, 5, 6, 7}, "Move slide:4 to: 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(8, 618);
        EXPECT_FALSE(form->ListChanged);
        TPicturePanel* moved = Tile(c.from);
        form->ScrollBoxSorterDragDrop(c.byPicture ? moved->Image() : static_cast<QObject*>(moved), c.point.x(),
                                      c.point.y());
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

TEST_F(Sorter, DropFromATileReachesTheGridInItsCoordinates)
{
    Open(12, 618);
    form->ScrollBoxSorter->verticalScrollBar()->setValue(40);
    // The tile of slide 8 stands at (200, 100) of the grid, 60 pixels from the visible top; a
    // drop on its right half means after it.
    Tile(8)->ForwardDrop(Tile(0), QPoint(70, 10), nullptr);
    EXPECT_EQ(form->StatusPanel1->text(), "Move slide:0 to: 9");
}

TEST_F(Sorter, ADropOfSomethingElseChangesNothing)
{
    Open(3, 618);
    QObject stranger;
    form->ScrollBoxSorterDragDrop(&stranger, 10, 10);
    form->ScrollBoxSorterDragDrop(nullptr, 10, 10);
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

// Opening a long list must not move the tiles already placed each time one more is added.
TEST_F(Sorter, ArrangingLeavesTilesThatKeepTheirPlace)
{
    Open(10, 618);
    struct MoveCounter : QObject {
        int moves = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Move) ++moves;
            return false;
        }
    } counter;
    for (int i = 0; i < 10; ++i) Tile(i)->installEventFilter(&counter);
    WritePicture(Picture(10));
    form->DropFiles({PicturePath(10)});
    EXPECT_EQ(counter.moves, 0);
    // Taking slide 8 to the end moves only slides 8 and 9 and the one dropped.
    form->ScrollBoxSorterDragDrop(Tile(8), 560, 150);
    EXPECT_EQ(counter.moves, 2);
    EXPECT_EQ(Tile(10)->pos(), QPoint(400, 100));
    // A wider window (rows of eight) moves every tile whose place changed.
    form->resize(818, 470);
    EXPECT_EQ(Tile(7)->pos(), QPoint(700, 0));
    EXPECT_EQ(Tile(10)->pos(), QPoint(200, 100));
}

TEST_F(Sorter, DesktopFilesDroppedOnTheGridAreAdded)
{
    Open(2, 618);
    WritePicture(Picture(2));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(Picture(2))});
    QMimeData text;
    text.setText("not a file");
    // Qt hands drag events only to the window a drag is over, so the grid's filter is given them.
    QObject& window = *form;
    QDragMoveEvent over(QPoint(450, 300), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    window.eventFilter(form->GridContents, &over);
    EXPECT_FALSE(over.isAccepted());
    QDragMoveEvent overWithFiles(QPoint(450, 300), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    window.eventFilter(form->GridContents, &overWithFiles);
    EXPECT_TRUE(overWithFiles.isAccepted());
    QDropEvent drop(QPoint(450, 300), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    window.eventFilter(form->GridContents, &drop);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(form->ListChanged);
}

TEST_F(Sorter, DesktopFilesDroppedOnATileAreTheWindows)
{
    Open(2, 618);
    WritePicture(Picture(2));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(Picture(2))});
    Tile(0)->ForwardDrop(nullptr, {10, 10}, &data);
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    ASSERT_NE(Tile(2), nullptr);
    EXPECT_EQ(Tile(2)->pos(), QPoint(200, 0));
    EXPECT_TRUE(form->ListChanged);
}

}  // namespace
