// glimora-bench: times the fitted loader, the thumbnail cache and the opening of a list in the
// main window on real files from the command line.
//   glimora-bench fit FILE WIDTH HEIGHT [--keep-size] [--resample] [--out OUT.png]
//   glimora-bench thumbs DIR [--threads N]
//   glimora-bench open LIST [--threads N] [--cold]
//   glimora-bench photos DIR COUNT WIDTH HEIGHT [--mixed]   (photo-like JPEGs to time the others on)
#include "PhotoLike.h"
#include "app/MainForm.h"
#include "imaging/JpegEx.h"
#include "imaging/JpegImage.h"
#include "platform/Application.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/PictureMemory.h"
#include "platform/Prompts.h"
#include "slides/ThumbnailCache.h"
#include "slides/ThumbnailPath.h"

#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
        "       glimora-bench open LIST [--threads N] [--cold]\n"
        "       glimora-bench photos DIR COUNT WIDTH HEIGHT [--mixed]\n",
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

    // Only a JPEG is decoded at a scale; PNG and BMP files are read whole.
    const bool jpeg = paths::ToLower(paths::ExtractFileExt(args[0])) == ".jpg";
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
        const std::string extension = paths::ToLower(paths::ExtractFileExt(name));
        if (extension == ".jpg" || extension == ".png" || extension == ".bmp") files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The threads of "--threads N" among the arguments after the first; 0 (one per core) without it.
std::optional<int> ThreadsOption(const std::vector<std::string>& args, bool& cold)
{
    int threads = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--cold") {
            cold = true;
            continue;
        }
        const std::optional<int> count = i + 1 < args.size() ? PositiveNumber(args[i + 1]) : std::nullopt;
        if (args[i] != "--threads" || !count) return std::nullopt;
        threads = *count;
        ++i;
    }
    return threads;
}

// The thumbnails of a folder's pictures made as a list's opening makes them: the cache's workers
// ahead, then each picture asked for in order, into a fresh cache folder.
int Thumbs(const std::vector<std::string>& args)
{
    if (args.empty()) return Usage();
    bool cold = false;
    const std::optional<int> threads = ThreadsOption(args, cold);
    if (!threads || cold) return Usage();
    const std::vector<std::string> files = PictureFiles(args[0]);
    QTemporaryDir output;
    if (!output.isValid()) throw Exception("Cannot make a temporary folder");
    TThumbnailCache cache(paths::FromQString(output.path()) + "/");

    int made = 0;
    bool failed = false;
    const Stopwatch stopwatch;
    cache.Prefetch(files, *threads);
    for (const std::string& file : files) {
        try {
            if (!cache.ThumbnailFor(file).empty()) ++made;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.what());
            failed = true;
        }
    }
    std::printf("pictures=%d ms=%.1f\n", made, stopwatch.Milliseconds());
    return failed ? 1 : 0;
}

// Opens a list in the real main window, offscreen, as the program does; the time runs from the
// start of the opening to the last tile shown. Questions about missing pictures are answered No.
int Open(const std::vector<std::string>& args, char* program)
{
    if (args.empty()) return Usage();
    bool cold = false;
    const std::optional<int> threads = ThreadsOption(args, cold);
    if (!threads) return Usage();
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    TApplication app(argc, &program);
    ScriptedPrompts prompts;
    prompts.answers.assign(1000000, mrNo);
    const std::string list = paths::ExpandFileName(args[0]);

    TFormMain form({});
    form.TimerLoad.stop();
    form.PrefetchThreads = *threads;
    if (cold) {
        // Every thumbnail the list would find goes, so each one is made again.
        TSlideList slides;
        slides.LoadFromFile(list);
        for (int i = 0; i < slides.Count(); ++i) {
            const std::string path = paths::ExpandFileName(ExtractSlidePath(slides.Strings(i)));
            std::remove(thumbnailpath::CacheFileName(form.ThumbnailCache->CacheRoot(), path).c_str());
        }
    }
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) throw Exception("The main window did not come up");

    const Stopwatch stopwatch;
    form.OpenSlideList(list);
    const double ms = stopwatch.Milliseconds();
    int tiles = 0;
    for (int i = 0; i < form.SlideList.Count(); ++i) tiles += form.SlideList.Objects(i) ? 1 : 0;
    std::printf("slides=%d tiles=%d ms=%.1f\n", form.SlideList.Count(), tiles, ms);
    for (const MessageRequest& message : prompts.messages) std::fprintf(stderr, "%s\n", qPrintable(message.text));
    return 0;
}

int Photos(const std::vector<std::string>& args)
{
    // Real collections hold about a third of progressive pictures.
    const bool mixed = args.size() == 5 && args[4] == "--mixed";
    if (args.size() != 4 && !mixed) return Usage();
    const std::optional<int> count = PositiveNumber(args[1]);
    const std::optional<int> width = PositiveNumber(args[2]);
    const std::optional<int> height = PositiveNumber(args[3]);
    if (!count || !width || !height) return Usage();
    std::filesystem::create_directories(args[0]);
    for (int i = 0; i < *count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/photo-%03d.jpg", i + 1);
        const QImage picture = photolike::Picture(*width, *height, static_cast<unsigned>(i));
        if (!mixed || i % 3 != 2) {
            SaveJpegFile(picture, args[0] + name);
            continue;
        }
        QImageWriter writer(paths::ToDisplay(args[0] + name), "jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(true);
        if (!writer.write(picture)) throw Exception("Error Writing File " + args[0] + name + "!");
    }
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
        if (command == "open") return Open(args, argv[0]);
        if (command == "photos") return Photos(args);
        return Usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
