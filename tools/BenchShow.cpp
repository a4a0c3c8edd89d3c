// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchShow.h"

#include "BenchSupport.h"
#include "PhotoLike.h"
#include "imaging/JpegEncoder.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "show/ImageDisplay.h"
#include "show/RunSlideShow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace benchshow {
namespace {

constexpr std::size_t kPictures = 6;  // in the kiosk's list

std::optional<int> Number(const std::string& text)
{
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= 0) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// Photo-like JPEGs of the screen's size and a list naming them, in a folder of their own.
struct ShowFiles {
    QTemporaryDir folder;
    std::string list;

    ShowFiles(int count, QSize size)
    {
        const std::string dir = paths::FromQString(folder.path());
        list = dir + "/show.glm";
        std::ofstream file(list, std::ios::binary);
        for (int i = 0; i < count; ++i) {
            const std::string path = dir + "/photo" + std::to_string(i) + ".jpg";
            SaveJpegFile(photolike::Picture(size.width(), size.height(), unsigned(i + 1)), path);
            file << path << "\r\n";
        }
    }
};

void WaitForReadAhead(TFormRunSlideShow& show)
{
    if (!QTest::qWaitFor([&] { return !show.Preloader.Reading(); }, 10000))
        throw Exception("A picture read ahead did not come");
    QCoreApplication::processEvents();
}

// The show up and painted on its first slide, the first fade over.
void StartShow(TFormRunSlideShow& show, const std::string& list)
{
    show.SlideListFileName = list;
    show.show();
    if (!QTest::qWaitForWindowExposed(&show)) throw Exception("The show did not come up");
    show.TimerNextPictureTimer();
    if (!QTest::qWaitFor([&] { return !show.ImageDisplay->Fading(); }, 5000)) throw Exception("The fade did not end");
    WaitForReadAhead(show);
}

}  // namespace

int Fade(const std::vector<std::string>& args, char* program)
{
    int fadeMs = 1000;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--ms" || i + 1 == args.size()) return 2;
        const std::optional<int> value = Number(args[++i]);
        if (!value || *value == 0) return 2;
        fadeMs = *value;
    }
    int argc = 1;
    TApplication app(argc, &program);
    ScriptedPrompts prompts;
    const QSize screen = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    const ShowFiles files(3, screen);
    TFormRunSlideShow show;
    show.FadeMilliseconds = fadeMs;
    StartShow(show, files.list);

    // The reference: the picture alone, painted again and again.
    QElapsedTimer clock;
    int plain = 0;
    clock.start();
    while (clock.elapsed() < 1000) {
        show.ImageDisplay->repaint();
        ++plain;
    }
    const double plainFps = plain * 1000.0 / double(clock.elapsed());

    // A fade as the show runs it: a frame whenever its ticks ask.
    QTest::keyClick(&show, Qt::Key_Right);
    const int64_t before = show.ImageDisplay->FadeFramesPainted();
    clock.restart();
    while (show.ImageDisplay->Fading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ranMs = double(clock.elapsed());
    const double shownFps = double(show.ImageDisplay->FadeFramesPainted() - before) * 1000.0 / ranMs;
    WaitForReadAhead(show);

    // The same fade with frames painted as fast as they can be: what blending and painting cost.
    QTest::keyClick(&show, Qt::Key_Right);
    int frames = 0;
    clock.restart();
    while (show.ImageDisplay->Fading() && show.ImageDisplay->FadeProgress() < 1) {
        show.ImageDisplay->repaint();
        ++frames;
    }
    const double fastFps = frames * 1000.0 / double(clock.elapsed());
    std::printf("size=%dx%d fade_ms=%d shown_fps=%.1f blend_paint_fps=%.1f plain_paint_fps=%.1f ratio=%.2f\n",
                screen.width(), screen.height(), fadeMs, shownFps, fastFps, plainFps, fastFps / plainFps);
    show.close();
    return 0;
}

int Kiosk(const std::vector<std::string>& args, char* program)
{
    int steps = 10000;
    int fadeMs = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::optional<int> value = i + 1 < args.size() ? Number(args[i + 1]) : std::nullopt;
        if (args[i] == "--fade" && value) {
            fadeMs = *value;
            ++i;
        } else if (const std::optional<int> count = Number(args[i]); count && *count > 0) {
            steps = *count;
        } else {
            return 2;
        }
    }
    int argc = 1;
    TApplication app(argc, &program);
    ScriptedPrompts prompts;
    const ShowFiles files(int(kPictures), {1600, 1200});
    TFormRunSlideShow show;
    // Each reading a little later than the one before: every step takes 20 ms on this clock.
    uint32_t now = 0;
    show.Clock = [&now] { return now += 10; };
    show.AutoAdvance = show.LoopShow = show.RandomOrder = true;
    show.AdvanceSeconds = 3;
    show.FadeMilliseconds = fadeMs;
    StartShow(show, files.list);
    const long long atStart = StatusKilobytes("VmRSS");
    long long afterCycle = atStart, afterWarmUp = atStart;
    QElapsedTimer clock;
    clock.start();
    for (int step = 1; step <= steps; ++step) {
        WaitForReadAhead(show);
        // The tick the timer would give, with the slide on screen painted before the next.
        show.TimerNextPictureTimer();
        show.ImageDisplay->FinishFade();
        show.ImageDisplay->repaint();
        if (!show.isVisible() || !prompts.messages.empty()) throw Exception("The show ended early");
        // Every picture read once, and each of the show's buffers at its size.
        if (step == int(kPictures)) afterCycle = StatusKilobytes("VmRSS");
        if (step == 100) afterWarmUp = StatusKilobytes("VmRSS");
    }
    const long long atEnd = StatusKilobytes("VmRSS");
    std::printf(
        "steps=%d seconds=%.1f rss_start_kb=%lld rss_after_cycle_kb=%lld rss_after_100_kb=%lld "
        "rss_end_kb=%lld growth_from_start_kb=%lld growth_after_cycle_kb=%lld\n",
        steps, double(clock.elapsed()) / 1000.0, atStart, afterCycle, afterWarmUp, atEnd, atEnd - atStart,
        atEnd - afterCycle);
    show.close();
    return 0;
}

}  // namespace benchshow
