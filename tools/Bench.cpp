// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// glimora-bench: times the fitted loader, the thumbnail cache and the opening of a list in the
// main window on real files from the command line.
//   glimora-bench fit FILE WIDTH HEIGHT [--keep-size] [--resample] [--out OUT.png]
//   glimora-bench thumbs DIR [--threads N]
//   glimora-bench prefetch [COUNT] [--size WIDTHxHEIGHT]   (cold and warm thumbnail cache: alone, all cores)
//   glimora-bench open LIST [--threads N] [--cold] [--drop] [--display]
//        (a list opened in the main window, offscreen or with --display under the X server of
//        $DISPLAY; beside it the bare loop that stats every picture and its cache file)
//   glimora-bench scroll LIST [--display] [--pages N]   (the opened grid scrolled page by page)
//   glimora-bench photos DIR COUNT WIDTH HEIGHT [--mixed | --progressive]
//        (photo-like JPEGs to time the others on: baseline, every other one progressive, or all
//        progressive in turn 4:4:4, 4:2:2 and 4:2:0)
//   glimora-bench fade [--ms N]   (a fade's frames per second in the show, on the display it runs on)
//   glimora-bench kiosk [STEPS] [--fade N]   (resident memory over a looped automatic show)
//   glimora-bench read LIST   (the list read alone, each question about a missing picture answered)
#include "BenchShow.h"
#include "BenchSupport.h"
#include "PhotoLike.h"
#include "app/MainForm.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "imaging/PictureKind.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/PictureMemory.h"
#include "platform/Prompts.h"
#include "slides/DroppedFiles.h"
#include "slides/SlideList.h"
#include "slides/ThumbnailCache.h"
#include "slides/ThumbnailPath.h"

#include "slides/SlideGridView.h"

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// After <cstdio>: libjpeg's header needs FILE.
#include "ProgressiveJpeg.h"

namespace {

class Stopwatch {
public:
    double Milliseconds() const
    {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

int Usage()
{
    std::fputs(
        "usage: glimora-bench fit FILE WIDTH HEIGHT [--keep-size] [--resample] [--out OUT.png]\n"
        "       glimora-bench thumbs DIR [--threads N]\n"
        "       glimora-bench prefetch [COUNT] [--size WIDTHxHEIGHT]\n"
        "       glimora-bench open LIST [--threads N] [--cold] [--drop] [--display]\n"
        "       glimora-bench scroll LIST [--display] [--pages N]\n"
        "       glimora-bench photos DIR COUNT WIDTH HEIGHT [--mixed | --progressive]\n"
        "       glimora-bench fade [--ms N]\n"
        "       glimora-bench kiosk [STEPS] [--fade N]\n"
        "       glimora-bench read LIST\n",
        stderr);
    return 2;
}

// A whole positive number, or nothing.
std::optional<int> PositiveNumber(const std::string& text)
{
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = std::stoi(text);
    if (value <= 0) return std::nullopt;
    return value;
}

int Fit(const std::vector<std::string>& args)
{
    if (args.size() < 3) return Usage();
    const std::optional<int> width = PositiveNumber(args[1]);
    const std::optional<int> height = PositiveNumber(args[2]);
    if (!width || !height) return Usage();
    bool keepSize = false;
    bool resample = false;
    std::string out;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--keep-size") {
            keepSize = true;
        } else if (args[i] == "--resample") {
            resample = true;
        } else if (args[i] == "--out" && i + 1 < args.size()) {
            out = args[++i];
        } else {
            return Usage();
        }
    }

    TJPEGImageEx loader(*width, *height);
    loader.Enlarge = !keepSize;
    const Stopwatch stopwatch;
    loader.LoadFromFile(args[0]);
    if (resample) loader.Resample();
    const double ms = stopwatch.Milliseconds();

    // Only a JPEG is decoded at one of its scales.
    const bool jpeg = picturekind::OfFile(args[0]) == picturekind::Kind::Jpeg;
    std::printf("fitted=%dx%d scale=%d final=%d ms=%.1f\n", loader.Picture().width(), loader.Picture().height(),
                jpeg ? loader.Scale() : 1, loader.Final() ? 1 : 0, ms);
    if (!out.empty() && !loader.Picture().save(paths::ToDisplay(out), "png"))
        throw Exception("Error Writing File " + out + "!");
    return 0;
}

// The picture files of the folder, in name order.
std::vector<std::string> PictureFiles(const std::string& folder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().string();
        if (picturekind::OfName(name) != picturekind::Kind::None) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Thumbnails of the pictures from the cache under root, as a list opens: with workers ahead of the
// tile loop, or the loop alone when workers is 0. Returns the milliseconds; made counts the
// thumbnails.
double FillCache(const std::string& root, const std::vector<std::string>& files, int workers, int& made, bool& failed)
{
    TThumbnailCache cache(root);
    made = 0;
    const Stopwatch stopwatch;
    if (workers > 0) cache.Prefetch(files, workers);
    for (const std::string& file : files) {
        try {
            if (!cache.ThumbnailFor(file).empty()) ++made;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.what());
            failed = true;
        }
    }
    return stopwatch.Milliseconds();
}

// An empty cache root of its own, removed with the object.
struct EmptyCache {
    EmptyCache()
    {
        if (!folder.isValid()) throw Exception("Cannot make a temporary folder");
    }
    std::string Root() const { return paths::FromQString(folder.path()) + "/"; }
    QTemporaryDir folder;
};

// The thumbnail path of the cache, on one thread or with workers beside the tile loop.
int Thumbs(const std::vector<std::string>& args)
{
    if (args.empty()) return Usage();
    int threads = 1;
    // Each option is its name and its value.
    for (std::size_t i = 1; i < args.size(); i += 2) {
        const std::optional<int> count = i + 1 < args.size() ? PositiveNumber(args[i + 1]) : std::nullopt;
        if (args[i] != "--threads" || !count) return Usage();
        threads = *count;
    }
    const std::vector<std::string> files = PictureFiles(args[0]);
    int made = 0;
    bool failed = false;
    const double ms = FillCache(EmptyCache().Root(), files, threads > 1 ? threads : 0, made, failed);
    std::printf("pictures=%d ms=%.1f\n", made, ms);
    return failed ? 1 : 0;
}

// Which of the photos are progressive.
enum class PhotoSet { Baseline, Mixed, Progressive };

// Photo-like pictures in the folder, made on all cores.
std::vector<std::string> MakePhotos(const std::string& folder, int count, int width, int height, PhotoSet set)
{
    using progressivejpeg::Sampling;
    static constexpr Sampling Samplings[] = {Sampling::Full, Sampling::HalfAcross, Sampling::HalfBoth};
    std::vector<std::string> files(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            char name[32];
            std::snprintf(name, sizeof name, "/photo-%03d.jpg", i + 1);
            const QImage picture = photolike::Picture(width, height, static_cast<unsigned>(i));
            const std::string path = folder + name;
            if (set == PhotoSet::Progressive)
                paths::WriteFileAtomically(path, progressivejpeg::Encode(picture, {Samplings[i % 3]}));
            else if (set == PhotoSet::Mixed && i % 2 == 1)
                paths::WriteFileAtomically(path, progressivejpeg::Encode(picture, {}));
            else
                SaveJpegFile(picture, path);
            files[static_cast<std::size_t>(i)] = path;
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < std::max(1u, std::thread::hardware_concurrency()); ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    return files;
}

// A cold cache filled by the tile loop alone and then with a worker on every core, for real
// photographs (GLIMORA_BENCH_PHOTOS names their folder) or photo-like ones.
int Prefetch(const std::vector<std::string>& args)
{
    int count = 500;
    int width = 3000;
    int height = 2000;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) {
            const std::string& size = args[++i];
            const std::size_t x = size.find('x');
            const std::optional<int> w = x == std::string::npos ? std::nullopt : PositiveNumber(size.substr(0, x));
            const std::optional<int> h = x == std::string::npos ? std::nullopt : PositiveNumber(size.substr(x + 1));
            if (!w || !h) return Usage();
            width = *w;
            height = *h;
        } else if (const std::optional<int> number = PositiveNumber(args[i])) {
            count = *number;
        } else {
            return Usage();
        }
    }
    QTemporaryDir made;
    std::vector<std::string> files;
    if (const char* photos = std::getenv("GLIMORA_BENCH_PHOTOS"); photos != nullptr && photos[0] != 0) {
        files = PictureFiles(photos);
        if (files.size() > std::size_t(count)) files.resize(std::size_t(count));
    } else {
        if (!made.isValid()) throw Exception("Cannot make a temporary folder");
        files = MakePhotos(paths::FromQString(made.path()), count, width, height, PhotoSet::Mixed);
    }
    const int threads = std::max(1, int(std::thread::hardware_concurrency()));
    int thumbnails = 0;
    bool failed = false;
    const EmptyCache first, second;
    const double alone = FillCache(first.Root(), files, 0, thumbnails, failed);
    const double pooled = FillCache(second.Root(), files, threads, thumbnails, failed);
    // The same again with every thumbnail made: only checks that they are fresh and whole.
    const double warmAlone = FillCache(first.Root(), files, 0, thumbnails, failed);
    const double warmPooled = FillCache(first.Root(), files, threads, thumbnails, failed);
    std::printf("pictures=%d alone_ms=%.1f pool_ms=%.1f threads=%d speedup=%.1f warm_alone_ms=%.1f warm_pool_ms=%.1f\n",
                thumbnails, alone, pooled, threads, alone / pooled, warmAlone, warmPooled);
    return failed ? 1 : 0;
}

// Lets the window do what it has queued (the paints of the tiles on screen, above all).
void Settle()
{
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The least an open can take by the freshness rule: one loop that stats every picture of the list
// and its cache file.
double StatLoop(const TSlideList& slides, const std::string& cacheRoot)
{
    const Stopwatch stopwatch;
    struct stat info {};
    for (int i = 0; i < slides.Count(); ++i) {
        const std::string picture = paths::ExpandFileName(ExtractSlidePath(slides.Strings(i)));
        stat(picture.c_str(), &info);
        stat(thumbnailpath::CacheFileName(cacheRoot, picture).c_str(), &info);
    }
    return stopwatch.Milliseconds();
}

// The main window as the program makes it, offscreen or with display on the X server of $DISPLAY,
// its list not opened by itself; questions about missing pictures are answered No.
struct BenchWindow {
    BenchWindow(bool display, char* program) : argv(ChoosePlatform(display, program)), app(argc, &argv)
    {
        prompts.answers.assign(1000000, mrNo);
        form.TimerLoad.stop();
    }
    static char* ChoosePlatform(bool display, char* program)
    {
        setenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen", display ? 1 : 0);
        return program;
    }
    void Show()
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form)) throw Exception("The main window did not come up");
        Settle();
    }

    int argc = 1;
    char* argv;
    TApplication app;
    ScriptedPrompts prompts;
    TFormMain form{{}};
};

// Opens a list in the real main window as the program does, or with --drop drops a picture or a
// folder onto the empty window; the time runs from the start of the command to the window idle
// with the tiles on screen painted. Questions about missing pictures are answered No.
int Open(const std::vector<std::string>& args, char* program)
{
    if (args.empty()) return Usage();
    int threads = 0;
    bool cold = false;
    bool drop = false;
    bool display = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::optional<int> count = i + 1 < args.size() ? PositiveNumber(args[i + 1]) : std::nullopt;
        if (args[i] == "--cold") {
            cold = true;
        } else if (args[i] == "--drop") {
            drop = true;
        } else if (args[i] == "--display") {
            display = true;
        } else if (args[i] == "--threads" && count) {
            threads = *count;
            ++i;
        } else {
            return Usage();
        }
    }
    BenchWindow window(display, program);
    TFormMain& form = window.form;
    const std::string path = paths::ExpandFileName(args[0]);
    form.PrefetchThreads = threads;
    TSlideList slides;
    if (!drop) slides.LoadFromFile(path);
    if (cold) {
        // Every thumbnail the command would find goes, so each one is made again.
        std::vector<std::string> pictures;
        if (drop) {
            pictures = paths::DirectoryExists(path) ? droppedfiles::FolderPictures(path, false) : std::vector{path};
        } else {
            for (int i = 0; i < slides.Count(); ++i)
                pictures.push_back(paths::ExpandFileName(ExtractSlidePath(slides.Strings(i))));
        }
        for (const std::string& picture : pictures)
            std::remove(thumbnailpath::CacheFileName(form.ThumbnailCache->CacheRoot(), picture).c_str());
    }
    window.Show();
    const double limit = drop ? 0 : StatLoop(slides, form.ThumbnailCache->CacheRoot());
    slides.Clear();
    const long long empty = StatusKilobytes("VmRSS");
    // The peak from here on: the open's own, workers and all.
    std::ofstream("/proc/self/clear_refs") << "5";

    const Stopwatch stopwatch;
    if (drop)
        form.DropFiles({path});
    else
        form.OpenSlideList(path);
    Settle();
    const double ms = stopwatch.Milliseconds();
    const long long resident = StatusKilobytes("VmRSS");
    const long long peak = StatusKilobytes("VmHWM");
    int tiles = 0;
    for (int i = 0; i < form.SlideList.Count(); ++i) tiles += form.SlideList.Tile(i) != TSlideTile::None ? 1 : 0;
    const int count = std::max(1, form.SlideList.Count());
    std::printf("slides=%d tiles=%d ms=%.1f limit_ms=%.1f ratio=%.2f resident_kb=%lld per_slide_bytes=%.0f\n",
                form.SlideList.Count(), tiles, ms, limit, limit > 0 ? ms / limit : 0.0, resident - empty,
                1024.0 * double(resident - empty) / count);
    const Stopwatch sorting;
    form.SortByFilename1Click();
    Settle();
    const double sorted = sorting.Milliseconds();
    form.ListChanged = false;
    const Stopwatch closing;
    form.Close1Click();
    std::printf("sort_ms=%.1f close_ms=%.1f empty_MiB=%.1f peak_MiB=%.1f\n", sorted, closing.Milliseconds(),
                empty / 1024.0, peak / 1024.0);
    for (const MessageRequest& message : window.prompts.messages)
        std::fprintf(stderr, "%s\n", qPrintable(message.text));
    return 0;
}

// Opens a list and scrolls its grid page by page from the top, timing each page from the scroll
// to its paint done; between pages the window has a user's pause to itself, as between key presses.
int Scroll(const std::vector<std::string>& args, char* program)
{
    if (args.empty()) return Usage();
    bool display = false;
    int pages = 500;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::optional<int> count = i + 1 < args.size() ? PositiveNumber(args[i + 1]) : std::nullopt;
        if (args[i] == "--display") {
            display = true;
        } else if (args[i] == "--pages" && count) {
            pages = *count;
            ++i;
        } else {
            return Usage();
        }
    }
    BenchWindow window(display, program);
    TFormMain& form = window.form;
    window.Show();
    form.OpenSlideList(paths::ExpandFileName(args[0]));
    Settle();
    QScrollBar* bar = form.ScrollBoxSorter->verticalScrollBar();
    std::vector<double> times;
    for (int page = 0; page < pages && bar->value() < bar->maximum(); ++page) {
        const Stopwatch pause;
        while (pause.Milliseconds() < 30) QApplication::processEvents();
        const Stopwatch stopwatch;
        bar->setValue(bar->value() + bar->pageStep());
        // The paint of what scrolled into view, and its way to the screen.
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        QApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        times.push_back(stopwatch.Milliseconds());
    }
    if (times.empty()) throw Exception("The grid does not scroll");
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());
    std::printf("slides=%d pages=%zu median_ms=%.2f p95_ms=%.2f worst_ms=%.2f\n", form.SlideList.Count(), times.size(),
                sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.back());
    return 0;
}

int Photos(const std::vector<std::string>& args)
{
    PhotoSet set = PhotoSet::Baseline;
    if (args.size() == 5 && args[4] == "--mixed")
        set = PhotoSet::Mixed;  // as real collections are
    else if (args.size() == 5 && args[4] == "--progressive")
        set = PhotoSet::Progressive;
    else if (args.size() != 4)
        return Usage();
    const std::optional<int> count = PositiveNumber(args[1]);
    const std::optional<int> width = PositiveNumber(args[2]);
    const std::optional<int> height = PositiveNumber(args[3]);
    if (!count || !width || !height) return Usage();
    std::filesystem::create_directories(args[0]);
    MakePhotos(args[0], *count, *width, *height, set);
    return 0;
}

// Prints slides=N questions=Q longest_question=C ms=T peak_MiB=P: the list read as the window
// reads it, every question answered Yes, with the time and how far the resident size rose.
int Read(const std::vector<std::string>& args)
{
    if (args.size() != 1) return Usage();
    ScriptedPrompts prompts;
    for (int i = 0; i < 1000; ++i) prompts.answers.push_back(mrYes);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long before = StatusKilobytes("VmRSS");
    const Stopwatch watch;
    TSlideList list;
    list.LoadFromFile(args[0]);
    const double ms = watch.Milliseconds();
    qsizetype longest = 0;
    for (const MessageRequest& asked : prompts.messages) longest = std::max(longest, asked.text.size());
    std::printf("slides=%d questions=%zu longest_question=%lld ms=%.1f peak_MiB=%.1f\n", list.Count(),
                prompts.messages.size(), static_cast<long long>(longest), ms,
                (StatusKilobytes("VmHWM") - before) / 1024.0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    KeepPictureMemory();  // as the program does
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    try {
        if (command == "fit") return Fit(args);
        if (command == "thumbs") return Thumbs(args);
        if (command == "prefetch") return Prefetch(args);
        if (command == "open") return Open(args, argv[0]);
        if (command == "scroll") return Scroll(args, argv[0]);
        if (command == "photos") return Photos(args);
        if (command == "fade") return benchshow::Fade(args, argv[0]) == 0 ? 0 : Usage();
        if (command == "kiosk") return benchshow::Kiosk(args, argv[0]) == 0 ? 0 : Usage();
        if (command == "read") return Read(args);
        return Usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
