// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Peak resident memory of the fitted loader: a thumbnail (88 box), a screen fit (1920 x 1080) and
// that fit resampled, for a 24-megapixel photograph as JPEG and as PNG, for the bombs (files of a
// few kilobytes that declare huge pictures: a 16384 x 16384 PNG, a 12000 x 12000 progressive 4:4:4
// JPEG, a 65000 x 65000 baseline JPEG) and for the largest JPEG pictures of each kind that the
// limits let through. Counters: peak_MiB is the most the resident size grew over what it was
// before the load (the kernel's high-water mark, reset before each load), refused is 1 when the
// loader turned the picture down (its message goes to stderr once). The inputs are made in a
// temporary folder on first use.
#include "../tools/BigPictures.h"
#include "../tools/PhotoLike.h"
#include "../tools/ProgressiveJpeg.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>
#include <png.h>

namespace {

const std::string& Folder()
{
    static QTemporaryDir folder;
    static const std::string path = paths::FromQString(folder.path());
    return path;
}

std::string PhotoJpeg()
{
    const std::string path = Folder() + "/photo-6000x4000.jpg";
    SaveJpegFile(photolike::Picture(6000, 4000, 6000), path);
    return path;
}

std::string PhotoPng()
{
    const std::string path = Folder() + "/photo-6000x4000.png";
    const QImage photo = photolike::Picture(6000, 4000, 6000);
    bigpictures::WritePngByRows(path, photo.width(), photo.height(), PNG_COLOR_TYPE_RGB,
                                [&](int y, std::vector<png_byte>& row) {
                                    const QRgb* pixels = reinterpret_cast<const QRgb*>(photo.constScanLine(y));
                                    for (int x = 0; x < photo.width(); ++x) {
                                        row[3 * x] = static_cast<png_byte>(qRed(pixels[x]));
                                        row[3 * x + 1] = static_cast<png_byte>(qGreen(pixels[x]));
                                        row[3 * x + 2] = static_cast<png_byte>(qBlue(pixels[x]));
                                    }
                                });
    return path;
}

// 16384 x 16384 transparent black RGBA: a gigabyte of pixels in about a megabyte.
std::string PngBomb()
{
    const std::string path = Folder() + "/bomb-16384x16384.png";
    bigpictures::WritePngByRows(path, 16384, 16384, PNG_COLOR_TYPE_RGB_ALPHA, [](int, std::vector<png_byte>&) {});
    return path;
}

// A 16 x 16 JPEG whose frame claims width x height: baseline, or progressive with full-size
// colour planes.
std::string ForgedJpeg(const char* name, bool progressive, int width, int height)
{
    const QImage small = photolike::Picture(16, 16, 1);
    const std::string data =
        progressive ? progressivejpeg::Encode(small, {progressivejpeg::Sampling::Full}) : EncodeJpeg(small);
    const std::string path = Folder() + "/" + name;
    paths::WriteFileAtomically(path, bigpictures::WithFrameSize(data, width, height));
    return path;
}

std::string ProgressiveBomb()
{
    return ForgedJpeg("bomb-progressive-12000x12000.jpg", true, 12000, 12000);
}

std::string BaselineBomb()
{
    return ForgedJpeg("bomb-baseline-65000x65000.jpg", false, 65000, 65000);
}

// The largest of each kind that the limits let through: the most memory a load may take.
std::string LargestBaseline()
{
    return ForgedJpeg("largest-baseline-60000x60000.jpg", false, 60000, 60000);
}

std::string LargestProgressive()
{
    return ForgedJpeg("largest-progressive-444-9000x9000.jpg", true, 9000, 9000);
}

struct Input {
    const char* label;
    std::string (*make)();
};

const Input kInputs[] = {
    {"JPEG-24MP", PhotoJpeg},
    {"PNG-24MP", PhotoPng},
    {"PNG-bomb-16384x16384", PngBomb},
    {"JPEG-progressive-444-bomb-12000x12000", ProgressiveBomb},
    {"JPEG-baseline-bomb-65000x65000", BaselineBomb},
    {"JPEG-baseline-largest-60000x60000", LargestBaseline},
    {"JPEG-progressive-444-largest-9000x9000", LargestProgressive},
};

const std::string& FileOf(const Input& input)
{
    static std::vector<std::pair<const Input*, std::string>> made;
    for (const auto& [which, file] : made)
        if (which == &input) return file;
    made.emplace_back(&input, input.make());
    return made.back().second;
}

long StatusKilobytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, prefix.size(), prefix) == 0) return std::atol(line.c_str() + prefix.size());
    return 0;
}

// From here on the kernel's peak resident size starts again at the present size.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Fit {
    const char* label;
    int width;
    int height;
    bool resample;
};

const Fit kFits[] = {
    {"Thumbnail88", 88, 88, false},
    {"Screen1920x1080", 1920, 1080, false},
    {"Screen1920x1080Resampled", 1920, 1080, true},
};

void PeakMemory(benchmark::State& state, const Input* input, const Fit* fit)
{
    const std::string& file = FileOf(*input);
    double peak = 0;
    bool refused = false;
    for (auto _ : state) {
        // Memory freed by an earlier case goes back first, so that no case borrows another's.
        malloc_trim(0);
        ResetPeak();
        const long before = StatusKilobytes("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        try {
            TJPEGImageEx loader(fit->width, fit->height);
            loader.LoadFromFile(file);
            if (fit->resample) loader.Resample();
            benchmark::DoNotOptimize(loader.Picture().constBits());
        } catch (const Exception& error) {
            static std::set<std::string> told;
            if (told.insert(input->label).second) std::fprintf(stderr, "%s: %s\n", input->label, error.what());
            refused = true;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peak = std::max(peak, (StatusKilobytes("VmHWM") - before) / 1024.0);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["refused"] = refused ? 1 : 0;
}

const bool registered = [] {
    for (const Input& input : kInputs)
        for (const Fit& fit : kFits)
            benchmark::RegisterBenchmark((std::string("Memory/") + fit.label + "/" + input.label).c_str(), PeakMemory,
                                         &input, &fit)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    return true;
}();

}  // namespace
