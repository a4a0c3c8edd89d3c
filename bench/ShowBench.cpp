// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The slide show's step, from the key to the next picture painted in a 1920 x 1080 window, on
// photographs: a step to a slide the manual show has read ahead, a step to one it must read, and an
// automatic tick (whose picture was read ahead too), each with and without high-quality
// resampling. The two references beside them are the fitted loader's read of the same picture for
// the same box and the paint of a fitted picture alone. Each timed step is set up so that nothing
// is read after the picture is on screen (the last slide has nothing to read ahead). GLIMORA_BENCH_PHOTOS=dir takes the
// first two .jpg files of dir instead of the generated 4000 x 3000 and 6000 x 4000 pictures.
#include "../tools/PhotoLike.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "show/ImageDisplay.h"
#include "show/RunSlidePreview.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Two photographs of one size, one after the other in a list file.
struct PhotoPair {
    std::string label;
    std::vector<std::string> files;
    std::string list;
};

const std::vector<PhotoPair>& Pairs()
{
    static QTemporaryDir folder;
    static const std::vector<PhotoPair> pairs = [] {
        const std::string dir = paths::FromQString(folder.path());
        std::vector<PhotoPair> result;
        auto addList = [&](PhotoPair pair) {
            pair.list = dir + "/" + pair.label + ".glm";
            QFile file(QString::fromStdString(pair.list));
            if (!file.open(QIODevice::WriteOnly)) return;
            for (const std::string& photo : pair.files) file.write((photo + "\r\n").c_str());
            result.push_back(std::move(pair));
        };
        if (const char* photos = std::getenv("GLIMORA_BENCH_PHOTOS")) {
            QStringList names =
                QDir(QString::fromLocal8Bit(photos)).entryList({"*.jpg", "*.JPG"}, QDir::Files, QDir::Name);
            if (names.size() >= 2)
                addList({"photos",
                         {std::string(photos) + "/" + names[0].toStdString(),
                          std::string(photos) + "/" + names[1].toStdString()},
                         {}});
            return result;
        }
        for (const auto& [label, width, height] : {std::tuple{"12MP", 4000, 3000}, std::tuple{"24MP", 6000, 4000}}) {
            PhotoPair pair{label, {}, {}};
            for (unsigned seed : {1u, 2u}) {
                const std::string file = dir + "/" + label + "-" + std::to_string(seed) + ".jpg";
                SaveJpegFile(photolike::Picture(width, height, seed), file);
                pair.files.push_back(file);
            }
            addList(std::move(pair));
        }
        return result;
    }();
    return pairs;
}

enum class Step { Preloaded, Fresh, Automatic };

// Until the window is exposed Qt skips its paints, which would leave nothing to time.
bool Expose(QWidget& window)
{
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return window.windowHandle() && window.windowHandle()->isExposed();
}

// Lets the show's read ahead finish, so that no step is timed while another picture is read.
void WaitForReadAhead(TFormRunSlideShow& show)
{
    QElapsedTimer waited;
    waited.start();
    while (show.Preloader.Reading() && waited.elapsed() < 10000) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Counts the display's paints, so a step that painted nothing is reported.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A show of the pair's two slides in a 1920 x 1080 window, its first slide up.
struct RunningShow {
    ScriptedPrompts prompts;
    TFormRunSlideShowPreview show;

    RunningShow(const PhotoPair& pair, bool highQuality, bool automatic)
    {
        show.SlideListFileName = pair.list;
        show.HighQuality = highQuality;
        show.AutoAdvance = automatic;
        show.AdvanceSeconds = 99;
        show.resize(kWidth, kHeight);
        exposed = Expose(show);
        show.TimerNextPictureTimer();
        show.ImageDisplay->installEventFilter(&paints);
    }
    bool exposed;
    PaintCounter paints;
};

void ShowStep(benchmark::State& state, Step step, bool highQuality)
{
    const auto& pairs = Pairs();
    if (size_t(state.range(0)) >= pairs.size()) {
        state.SkipWithError("no photographs");
        return;
    }
    const PhotoPair& pair = pairs[size_t(state.range(0))];
    RunningShow running(pair, highQuality, step == Step::Automatic);
    if (!running.exposed) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    TFormRunSlideShow& show = running.show;
    // One step forwards, as the timed step takes it: a tick or the Right key.
    const auto stepForwards = [&] {
        if (step == Step::Automatic)
            show.TimerNextPictureTimer();
        else
            show.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
    };
    for (auto _ : state) {
        state.PauseTiming();
        // The first slide up, the second read ahead; for a fresh step that read is forgotten.
        show.CurrentIndex = -1;
        show.ShownCount = 0;
        show.Forwards = true;
        stepForwards();
        WaitForReadAhead(show);
        if (step == Step::Fresh) show.Preloader.Forget();
        state.ResumeTiming();
        stepForwards();
    }
    if (show.CurrentIndex != 1 || running.paints.paints < int(state.iterations()))
        state.SkipWithError("the step did not paint the second slide");
    state.SetLabel(pair.label);
}

// The loader's part alone: reading and fitting the second photograph to the window's box.
void LoaderFit(benchmark::State& state, bool highQuality)
{
    const auto& pairs = Pairs();
    if (size_t(state.range(0)) >= pairs.size()) {
        state.SkipWithError("no photographs");
        return;
    }
    const PhotoPair& pair = pairs[size_t(state.range(0))];
    TJPEGImageEx loader(kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        loader.LoadFromFile(pair.files[0]);
        state.ResumeTiming();
        loader.LoadFromFile(pair.files[1]);
        if (highQuality) loader.Resample();
    }
    state.SetLabel(pair.label);
}

// When the display painted each slide first.
class PaintTimes : public QObject {
public:
    explicit PaintTimes(const TFormRunSlideShow& show) : show_(show) { clock.start(); }
    std::map<int, double> seconds;  // by slide index
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) seconds.emplace(show_.CurrentIndex, clock.nsecsElapsed() * 1e-9);
        return false;
    }

private:
    const TFormRunSlideShow& show_;
    QElapsedTimer clock;
};

// A key pressed while the show reads ahead: from the moment the slide before is on screen (when
// the read of the next one starts) to the moment the key's own slide is painted. The show stands on
// the second of three photographs with the first and third still to read, as after a step forwards.
// Left turns round to the first, which is not read ahead; Right wants the third, the one being read.
void KeyDuringPreload(benchmark::State& state, Qt::Key key)
{
    const auto& pairs = Pairs();
    if (size_t(state.range(0)) >= pairs.size()) {
        state.SkipWithError("no photographs");
        return;
    }
    const PhotoPair& pair = pairs[size_t(state.range(0))];
    // A third photograph under a name of its own, so no loader takes it for the first.
    static QTemporaryDir folder;
    const std::string third = paths::FromQString(folder.path()) + "/" + pair.label + "-3.jpg";
    QFile::remove(QString::fromStdString(third));
    QFile::copy(QString::fromStdString(pair.files[0]), QString::fromStdString(third));
    const std::string list = paths::FromQString(folder.path()) + "/" + pair.label + "-three.glm";
    {
        QFile file(QString::fromStdString(list));
        if (!file.open(QIODevice::WriteOnly)) return;
        for (const std::string& photo : {pair.files[0], pair.files[1], third}) file.write((photo + "\r\n").c_str());
    }
    ScriptedPrompts prompts;
    TFormRunSlideShowPreview show;
    show.SlideListFileName = list;
    show.resize(kWidth, kHeight);
    if (!Expose(show)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    show.TimerNextPictureTimer();
    PaintTimes paints(show);
    show.ImageDisplay->installEventFilter(&paints);
    const int target = key == Qt::Key_Left ? 0 : 2;
    for (auto _ : state) {
        // The first slide on screen, the second read ahead.
        show.CurrentIndex = -1;
        show.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
        WaitForReadAhead(show);
        // The loader keeps the data of the picture it read last, which would spare turning round
        // onto it the read; the key is timed as on a slide that nothing holds.
        show.Loader->LoadFromFile(pair.files[1]);
        QCoreApplication::processEvents();
        paints.seconds.clear();
        QCoreApplication::postEvent(&show, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        show.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
        QElapsedTimer waited;
        waited.start();
        while (!paints.seconds.count(target) && waited.elapsed() < 10000) QCoreApplication::processEvents();
        if (!paints.seconds.count(1) || !paints.seconds.count(target)) {
            state.SkipWithError("the key's slide was not painted");
            return;
        }
        state.SetIterationTime(paints.seconds[target] - paints.seconds[1]);
        WaitForReadAhead(show);
    }
    if (show.CurrentIndex != target) state.SkipWithError("the key showed another slide");
    state.SetLabel(pair.label);
}

// Copying a fitted picture to the display and painting it.
void Paint(benchmark::State& state)
{
    ScriptedPrompts prompts;
    TFormRunSlideShowPreview show;
    show.resize(kWidth, kHeight);
    if (!Expose(show)) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    PaintCounter paints;
    show.ImageDisplay->installEventFilter(&paints);
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    for (auto _ : state) {
        show.ImageDisplay->SetPicture(picture);
        show.ImageDisplay->repaint();
    }
    if (paints.paints < int(state.iterations())) state.SkipWithError("nothing was painted");
}

void Photos(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("photo")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

// Every step is set up by a read of a whole photograph, which the timing leaves out: a fixed
// number of steps keeps a fast step from taking hundreds of such reads.
constexpr int kSteps = 12;

void Steps(benchmark::internal::Benchmark* benchmark)
{
    Photos(benchmark);
    benchmark->Iterations(kSteps);
}

// A key's wait is timed from paint to paint by the benchmark itself.
void KeySteps(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("photo")->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(kSteps)->UseManualTime();
}

BENCHMARK_CAPTURE(ShowStep, preloaded, Step::Preloaded, false)->Apply(Steps);
BENCHMARK_CAPTURE(ShowStep, preloaded_hq, Step::Preloaded, true)->Apply(Steps);
BENCHMARK_CAPTURE(ShowStep, fresh, Step::Fresh, false)->Apply(Steps);
BENCHMARK_CAPTURE(ShowStep, fresh_hq, Step::Fresh, true)->Apply(Steps);
BENCHMARK_CAPTURE(ShowStep, automatic, Step::Automatic, false)->Apply(Steps);
BENCHMARK_CAPTURE(ShowStep, automatic_hq, Step::Automatic, true)->Apply(Steps);
BENCHMARK_CAPTURE(LoaderFit, quick, false)->Apply(Photos);
BENCHMARK_CAPTURE(LoaderFit, hq, true)->Apply(Photos);
BENCHMARK(Paint)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(KeyDuringPreload, turn_round, Qt::Key_Left)->Apply(KeySteps);
BENCHMARK_CAPTURE(KeyDuringPreload, onward, Qt::Key_Right)->Apply(KeySteps);

}  // namespace
