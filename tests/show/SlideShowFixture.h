// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/TestEnvironment.h"
#include "platform/Prompts.h"
#include "show/ImageDisplay.h"
#include "show/RunSlideShow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <deque>
#include <string>
#include <vector>

namespace showtest {

// A solid colour of its own for every slide index, so the picture on screen tells which slide it is.
inline QRgb SlideColour(int index)
{
    return qRgb((index * 10) % 256, 255 - (index * 10) % 256, (index * 37) % 256);
}

// Solid pictures written as files, and a list file naming them.
struct Slides {
    QString folder;
    std::vector<std::string> paths;
    std::string listFile;

    Slides(int count, const QString& name, QSize size = {8, 6})
        : folder(testenv::NewFolder(name)), listFile((folder + "/show.glm").toStdString())
    {
        std::string list;
        for (int i = 0; i < count; ++i) {
            const std::string path = (folder + QString("/slide%1.png").arg(i)).toStdString();
            WritePicture(path, SlideColour(i), size);
            paths.push_back(path);
            list += path + "\r\n";
        }
        testenv::WriteFile(QString::fromStdString(listFile), list);
    }

    static void WritePicture(const std::string& path, QRgb colour, QSize size = {8, 6})
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(QString::fromStdString(path)));
    }
};

// Index of the slide whose colour the display shows; -1 for none.
inline int ShownSlide(const TFormRunSlideShow& show, int count)
{
    const QImage& picture = show.ImageDisplay->Picture();
    if (picture.isNull()) return -1;
    const QRgb pixel = picture.pixel(picture.width() / 2, picture.height() / 2);
    for (int i = 0; i < count; ++i)
        if (pixel == SlideColour(i)) return i;
    return -1;
}

// Shows the window on the slides' list, which it reads as it opens; the first tick is yet to come.
inline void Open(TFormRunSlideShow& show, const Slides& slides)
{
    show.SlideListFileName = slides.listFile;
    show.Enlarge = false;
    show.show();
}

// Shows the window and runs its first tick at once, as the 50 ms timer would.
inline void Start(TFormRunSlideShow& show, const Slides& slides)
{
    Open(show, slides);
    show.TimerNextPictureTimer();
}

// Lets the read ahead that the last step asked for finish and its news reach the show.
inline void WaitForReadAhead(TFormRunSlideShow& show)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !show.Preloader.Reading(); }, 5000));
    QCoreApplication::processEvents();
}

// A clock that answers from a script of readings, then stays on the last one.
struct ScriptedClock {
    std::deque<uint32_t> readings;
    uint32_t last = 0;
    uint32_t operator()()
    {
        if (!readings.empty()) {
            last = readings.front();
            readings.pop_front();
        }
        return last;
    }
};

}  // namespace showtest
