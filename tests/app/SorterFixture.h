// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/AllWindows.h"
#include "app/MainForm.h"
#include "app/TestPictures.h"
#include "common/TestEnvironment.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "slides/SlideGridView.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include <memory>
#include <optional>

// A slide's tile as the grid shows it.
struct ShownTile {
    // The slide, as the view and the tile menu name it.
    QPersistentModelIndex index;
    // In the grid's own coordinates, unscrolled.
    QPoint place;
    // In the visible part of the grid.
    QRect visible;
    QString caption;
    std::string imageFileName;

    QPoint pos() const { return place; }
    const QString& ImageCaption() const { return caption; }
    const std::string& ImageFileName() const { return imageFileName; }
};

// A folder of small pictures p0.png, p1.png, ... with a list of them, and the main window with the
// windows it feeds.
class Sorter : public ::testing::Test {
protected:
    void WriteList(int count, const std::string& name = "list.glm")
    {
        std::string lines = folder + "\r\n";
        for (int i = 0; i < count; ++i) {
            WritePicture(Picture(i));
            lines += "p" + std::to_string(i) + ".png\r\n";
        }
        listFile = folder + name;
        testenv::WriteFile(QString::fromStdString(listFile), lines);
    }

    // The list p0.png, missing.png, p1.png opened with the question about the missing picture
    // cancelled, so that the window holds less than the file; returns the file's text.
    std::string OpenListReadPartly()
    {
        WriteList(2);
        const std::string lines = folder + "\r\np0.png\r\nmissing.png\r\np1.png\r\n";
        testenv::WriteFile(QString::fromStdString(listFile), lines);
        prompts.answers = {mrCancel};
        form->OpenSlideList(listFile);
        return lines;
    }

    QString Picture(int i) const { return QString::fromStdString(folder + "p" + std::to_string(i) + ".png"); }
    std::string PicturePath(int i) const { return folder + "p" + std::to_string(i) + ".png"; }

    // The window opened on a list of `count` pictures, its grid built.
    TFormMain& Open(int count, int width = 626)
    {
        WriteList(count);
        // Whatever a case before changed is dropped, not saved over the new list.
        form->ListChanged = false;
        form->resize(width, 470);
        form->OpenSlideList(listFile);
        return *form;
    }

    // The tile of the slide at index, or nothing when the slide has none.
    std::optional<ShownTile> Tile(int index) const
    {
        if (index >= form->SlideList.Count() || form->SlideList.Tile(index) == TSlideTile::None) return std::nullopt;
        const QModelIndex slide = form->SlideModel.index(index);
        const QRect visible = form->ScrollBoxSorter->visualRect(slide);
        if (visible.isNull()) return std::nullopt;
        return ShownTile{slide, visible.topLeft() + QPoint(0, form->ScrollBoxSorter->verticalScrollBar()->value()),
                         visible, slide.data().toString(), ExtractSlidePath(form->SlideList.Strings(index))};
    }

    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        for (int i = 0; i < form->SlideList.Count(); ++i) entries.push_back(form->SlideList.Strings(i));
        return entries;
    }

    // The original indices of the slides, in list order (pictures named p<index>.png).
    std::vector<int> Order() const { return OrderOf(form->SlideList); }
    std::vector<int> OrderOf(const TSlideList& list) const
    {
        std::vector<int> order;
        for (int i = 0; i < list.Count(); ++i) order.push_back(std::stoi(list.Strings(i).substr(folder.size() + 1)));
        return order;
    }

    std::string folder = paths::FromQString(testenv::NewFolder("sorter")) + "/";
    std::string listFile;
    ScriptedPrompts prompts;
    // The taskbar title as the window found it, before it named any list.
    const QString plainTitle = Application()->Title();
    AllWindows windows;
    TFormRunSlideShow& show = windows.show;
    TFormRunSlideShowPreview& preview = windows.preview;
    TFormFullScreenPreview& fullScreen = windows.fullScreen;
    std::unique_ptr<TFormMain> form = [this] {
        auto made = std::make_unique<TFormMain>(std::vector<std::string>{});
        made->UseWindows(windows);
        made->TimerLoad.stop();
        made->show();
        // Painting, which the progress is checked by, needs a window on screen.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        return made;
    }();
};
