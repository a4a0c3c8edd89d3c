// glimora-bench: times the fitted loader on real files from the command line.
//   glimora-bench fit FILE WIDTH HEIGHT [--keep-size] [--resample] [--out OUT.png]
//   glimora-bench thumbs DIR [--threads N]
//   glimora-bench photos DIR COUNT WIDTH HEIGHT   (photo-like JPEGs to time the others on)
#include "platform/PictureMemory.h"
#include "PhotoLike.h"
#include "imaging/JpegEx.h"
#include "imaging/JpegImage.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThumbnailBox = 88;
constexpr int kThumbnailQuality = 90;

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
        "       glimora-bench photos DIR COUNT WIDTH HEIGHT\n",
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

// The thumbnail path of the cache: one loader a picture, the 88-pixel box, a JPEG file.
int Thumbs(const std::vector<std::string>& args)
{
    if (args.empty()) return Usage();
    int threads = 1;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::optional<int> count = i + 1 < args.size() ? PositiveNumber(args[i + 1]) : std::nullopt;
        if (args[i] != "--threads" || !count) return Usage();
        threads = *count;
        ++i;
    }
    const std::vector<std::string> files = PictureFiles(args[0]);
    QTemporaryDir output;
    if (!output.isValid()) throw Exception("Cannot make a temporary folder");
    const std::string outputFolder = paths::FromQString(output.path()) + "/";

    std::atomic<std::size_t> next{0};
    std::atomic<int> made{0};
    std::mutex errorsLock;
    bool failed = false;
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            try {
                TJPEGImageEx loader(kThumbnailBox, kThumbnailBox);
                loader.LoadFromFile(files[i]);
                SaveJpegFile(loader.Picture(), outputFolder + std::to_string(i) + ".jpg", kThumbnailQuality);
                ++made;
            } catch (const std::exception& error) {
                const std::lock_guard<std::mutex> lock(errorsLock);
                std::fprintf(stderr, "%s: %s\n", files[i].c_str(), error.what());
                failed = true;
            }
        }
    };
    const Stopwatch stopwatch;
    std::vector<std::thread> workers;
    for (int t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    std::printf("pictures=%d ms=%.1f\n", made.load(), stopwatch.Milliseconds());
    return failed ? 1 : 0;
}

int Photos(const std::vector<std::string>& args)
{
    if (args.size() != 4) return Usage();
    const std::optional<int> count = PositiveNumber(args[1]);
    const std::optional<int> width = PositiveNumber(args[2]);
    const std::optional<int> height = PositiveNumber(args[3]);
    if (!count || !width || !height) return Usage();
    std::filesystem::create_directories(args[0]);
    for (int i = 0; i < *count; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/photo-%03d.jpg", i + 1);
        SaveJpegFile(photolike::Picture(*width, *height, static_cast<unsigned>(i)), args[0] + name);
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
        if (command == "photos") return Photos(args);
        return Usage();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
