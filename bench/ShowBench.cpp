// The slide show's step, from the key to the next picture painted in a 1920 x 1080 window, on
// photographs: a step to a slide the manual show has preloaded, a step to one it must read, and an
// automatic tick (which never preloads), each with and without high-quality resampling. The two
// references beside them are the fitted loader's read of the same picture for the same box and the
// paint of a fitted picture alone. Each timed step is set up so that nothing is read after the
// picture is on screen (the last slide has nothing to preload). GLIMORA_BENCH_PHOTOS=dir takes the
// first two .jpg files of dir instead of the generated 4000 x 3000 and 6000 x 4000 pictures.
#include "../tools/PhotoLike.h"
#include "imaging/JpegEx.h"
#include "imaging/JpegImage.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "show/ImageDisplay.h"
#include "show/RunSlidePreview.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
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
    for (auto _ : state) {
        state.PauseTiming();
        // The first slide is up; the loader holds the second (preloaded) or the first.
        show.CurrentIndex = 0;
        show.ShownCount = 1;
        show.Forwards = true;
        const std::string& held = pair.files[step == Step::Preloaded ? 1 : 0];
        if (show.Loader->FileName() != held) {
            show.Loader->LoadFromFile(held);
            if (highQuality) show.Loader->Resample();
        }
        state.ResumeTiming();
        if (step == Step::Automatic)
            show.TimerNextPictureTimer();
        else
            show.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
    }
    if (show.CurrentIndex != 1 || show.Loader->FileName() != pair.files[1] ||
        running.paints.paints < int(state.iterations()))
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

BENCHMARK_CAPTURE(ShowStep, preloaded, Step::Preloaded, false)->Apply(Photos);
BENCHMARK_CAPTURE(ShowStep, preloaded_hq, Step::Preloaded, true)->Apply(Photos);
BENCHMARK_CAPTURE(ShowStep, fresh, Step::Fresh, false)->Apply(Photos);
BENCHMARK_CAPTURE(ShowStep, fresh_hq, Step::Fresh, true)->Apply(Photos);
BENCHMARK_CAPTURE(ShowStep, automatic, Step::Automatic, false)->Apply(Photos);
BENCHMARK_CAPTURE(ShowStep, automatic_hq, Step::Automatic, true)->Apply(Photos);
BENCHMARK_CAPTURE(LoaderFit, quick, false)->Apply(Photos);
BENCHMARK_CAPTURE(LoaderFit, hq, true)->Apply(Photos);
BENCHMARK(Paint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
