// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// What the properties dialog pays to learn a photograph's pixel size: the header read it does,
// against the JPEG picture's load (the whole file into memory, then the header) and against a full
// decode, timed in the same iteration on the same 6000 x 4000 file. Counters: load_ms and
// decode_ms are the two references, x_load and x_decode the header read's time over each.
#include "../tools/PhotoLike.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegHeader.h"
#include "imaging/JpegImage.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <string>

namespace {

const std::string& PhotoFile()
{
    static QTemporaryDir folder;
    static const std::string file = [] {
        const std::string path = paths::FromQString(folder.path()) + "/photo.jpg";
        SaveJpegFile(photolike::Picture(6000, 4000, 6000), path);
        return path;
    }();
    return file;
}

template <class Action>
double Milliseconds(Action&& action)
{
    const auto start = std::chrono::steady_clock::now();
    action();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void PropertiesHeader(benchmark::State& state)
{
    const std::string& file = PhotoFile();
    double header = 0, load = 0, decode = 0;
    for (auto _ : state) {
        header += Milliseconds([&] { benchmark::DoNotOptimize(ReadJpegHeader(file).width); });
        state.PauseTiming();
        TJPEGImage jpeg;
        load += Milliseconds([&] { jpeg.LoadFromFile(file); });
        decode += Milliseconds([&] { benchmark::DoNotOptimize(jpeg.Bitmap().width()); });
        state.ResumeTiming();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["header_ms"] = header / n;
    state.counters["load_ms"] = load / n;
    state.counters["decode_ms"] = (load + decode) / n;
    state.counters["x_load"] = header / load;
    state.counters["x_decode"] = header / (load + decode);
}
BENCHMARK(PropertiesHeader)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
