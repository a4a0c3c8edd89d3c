// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// How long reading and writing a large slide list takes, against reading the same bytes raw.
#include "platform/Paths.h"
#include "slides/SlideList.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>

namespace {

// A folder of empty picture files and a list naming them, made once.
struct LargeList {
    explicit LargeList(int count)
    {
        folder = paths::FromQString(dir.path()) + "/photos/";
        mkdir(folder.c_str(), 0755);
        std::string contents = folder + "\r\n";
        for (int i = 0; i < count; ++i) {
            const std::string name = "IMG_" + std::to_string(10000 + i) + ".jpg";
            std::ofstream(folder + name).put('x');
            contents += name + ";2001:07:14 10:22:33;1/250;8;0;0;50\r\n";
        }
        listFile = paths::FromQString(dir.path()) + "/large.glm";
        paths::WriteFileAtomically(listFile, contents);
    }
    QTemporaryDir dir;
    std::string folder;
    std::string listFile;
};

const LargeList& List()
{
    static const LargeList list(5000);
    return list;
}

void ReadRawBytes(benchmark::State& state)
{
    for (auto _ : state) {
        std::ifstream file(List().listFile, std::ios::binary);
        std::string line;
        size_t lines = 0;
        while (std::getline(file, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(ReadRawBytes)->Unit(benchmark::kMillisecond);

void LoadSlideList(benchmark::State& state)
{
    TSlideList list;
    for (auto _ : state) {
        list.LoadFromFile(List().listFile);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["slides"] = list.Count();
}
BENCHMARK(LoadSlideList)->Unit(benchmark::kMillisecond);

// Argument 1 saves among the 5000 pictures, a folder that the first save looks over for
// temporaries a crash left behind.
void SaveSlideList(benchmark::State& state)
{
    TSlideList list;
    list.LoadFromFile(List().listFile);
    const std::string out =
        (state.range(0) ? List().folder : paths::FromQString(List().dir.path()) + "/") + "saved.glm";
    for (auto _ : state) list.SaveToFile(out);
}
BENCHMARK(SaveSlideList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
