// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The fitted loader on photographs, each path against libjpeg alone decoding the same file at the
// same scale in the same iteration: the thumbnail (88 box and its JPEG), the full-screen quick fit
// (1920 x 1080 box) by the show's one loader going from picture to picture and by a loader made
// for the one picture, and the resampling of that fit. Counters: raw_ms is the plain decode, x_raw
// the path's time over it, raw_faults and faults the page faults of each; for Resample, fit_ms is
// the quick fit and added the resampling's share on top of it. The thumbnail also runs on
// progressive pictures in three samplings, where the raw decode is the whole file's and the loader
// decodes only the coefficients a 1/8 picture reads; stream_bytes is the size of the sequential
// stream it hands libjpeg instead, as a share of the file's (1 where the file itself is decoded). GLIMORA_BENCH_PHOTOS=dir takes the .jpg files of
// dir instead of the generated 4000 x 3000 and 6000 x 4000 pictures.
#include "../tools/PhotoLike.h"
#include "../tools/ProgressiveJpeg.h"
#include "imaging/Fit.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "imaging/JpegImage.h"
#include "imaging/ReducedProgressive.h"
#include "platform/Paths.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>

namespace {

constexpr int kThumbnailBox = 88;
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// A photograph to time, generated on first use unless it is a file of the user's.
class Photo {
public:
    Photo(std::string label, int width, int height, std::optional<progressivejpeg::Encoding> progressive = {})
        : label_(std::move(label)), width_(width), height_(height), progressive_(progressive)
    {
    }
    explicit Photo(std::string file) : label_(paths::ExtractFileName(file)), file_(std::move(file)) {}

    const std::string& Label() const { return label_; }
    bool Progressive() const { return progressive_.has_value(); }

    const std::string& File()
    {
        if (file_.empty()) {
            static QTemporaryDir folder;
            file_ = paths::FromQString(folder.path()) + "/" + label_ + ".jpg";
            const QImage picture = photolike::Picture(width_, height_, static_cast<unsigned>(width_));
            if (progressive_)
                paths::WriteFileAtomically(file_, progressivejpeg::Encode(picture, *progressive_));
            else
                SaveJpegFile(picture, file_);
        }
        return file_;
    }

    // The same photograph under another name, so that a loader reads it as a new picture.
    const std::string& Twin()
    {
        if (twin_.empty()) {
            static QTemporaryDir folder;
            twin_ = paths::FromQString(folder.path()) + "/twin-" + paths::ExtractFileName(File());
            std::filesystem::copy_file(File(), twin_, std::filesystem::copy_options::overwrite_existing);
        }
        return twin_;
    }

private:
    std::string label_;
    int width_ = 0;
    int height_ = 0;
    std::optional<progressivejpeg::Encoding> progressive_;
    std::string file_;
    std::string twin_;
};

std::vector<std::unique_ptr<Photo>> FindPhotos()
{
    std::vector<std::unique_ptr<Photo>> photos;
    if (const char* folder = std::getenv("GLIMORA_BENCH_PHOTOS")) {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file() && paths::ToLower(paths::ExtractFileExt(entry.path().string())) == ".jpg")
                files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        for (const std::string& file : files) photos.push_back(std::make_unique<Photo>(file));
        if (photos.empty()) std::fprintf(stderr, "GLIMORA_BENCH_PHOTOS: no .jpg files in %s\n", folder);
        return photos;
    }
    photos.push_back(std::make_unique<Photo>("12MP-4000x3000", 4000, 3000));
    photos.push_back(std::make_unique<Photo>("24MP-6000x4000", 6000, 4000));
    using progressivejpeg::Sampling;
    for (const auto& [name, sampling] : {std::pair{"444", Sampling::Full}, std::pair{"422", Sampling::HalfAcross},
                                         std::pair{"420", Sampling::HalfBoth}})
        photos.push_back(std::make_unique<Photo>(std::string("24MP-6000x4000-progressive-") + name, 6000, 4000,
                                                 progressivejpeg::Encoding{sampling}));
    return photos;
}

// The memory libjpeg alone reads and decodes into, kept from one decode to the next.
struct RawBuffers {
    std::string data;
    std::vector<unsigned char> pixels;
};

// libjpeg alone: the whole file read, then decoded at 1/scale into one buffer with the loader's
// settings.
void RawDecode(const std::string& file, int scale, RawBuffers& buffers)
{
    std::FILE* stream = std::fopen(file.c_str(), "rb");
    if (stream == nullptr) std::abort();
    std::string& data = buffers.data;
    data.clear();
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, stream)) > 0;) data.append(block, got);
    std::fclose(stream);

    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(scale);
    info.out_color_space = JCS_EXT_BGRX;
    info.dct_method = JDCT_ISLOW;
    info.do_block_smoothing = TRUE;
    jpeg_start_decompress(&info);
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    buffers.pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = buffers.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    benchmark::DoNotOptimize(buffers.pixels.data());
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
}

int ScaleForBox(const std::string& file, int boxWidth, int boxHeight)
{
    TJPEGImage header;
    header.LoadFromFile(file);
    return FitToBox(header.Width(), header.Height(), boxWidth, boxHeight, true).scale;
}

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Page faults of the process so far: fresh memory costs one for every page first touched.
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

// Times path(file) against the raw decode at the scale the box gives, alternating the two; the raw
// decode's memory is reused, as a program decoding one picture after another would.
template <typename Path>
void AgainstRawDecode(benchmark::State& state, Photo& photo, int boxWidth, int boxHeight, Path path)
{
    const std::string& file = photo.File();
    const int scale = ScaleForBox(file, boxWidth, boxHeight);
    RawBuffers buffers;
    double raw = 0;
    double timed = 0;
    long rawFaults = 0;
    long faults = 0;
    for (auto _ : state) {
        const long startFaults = PageFaults();
        const Clock::time_point start = Clock::now();
        RawDecode(file, scale, buffers);
        const Clock::time_point decoded = Clock::now();
        const long decodedFaults = PageFaults();
        path(file);
        const Clock::time_point done = Clock::now();
        faults += PageFaults() - decodedFaults;
        rawFaults += decodedFaults - startFaults;
        raw += Seconds(start, decoded);
        timed += Seconds(decoded, done);
        state.SetIterationTime(Seconds(decoded, done));
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["scale"] = scale;
    state.counters["raw_ms"] = raw / iterations * 1e3;
    state.counters["x_raw"] = timed / raw;
    state.counters["raw_faults"] = static_cast<double>(rawFaults) / iterations;
    state.counters["faults"] = static_cast<double>(faults) / iterations;
}

// The size of what the loader decodes at the scale, as a share of the file's.
double DecodedShare(const std::string& file, int scale)
{
    std::ifstream stream(file, std::ios::binary);
    const std::string data{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    const std::unique_ptr<TReducedProgressive> reduced = TReducedProgressive::Of(data, scale);
    return reduced ? static_cast<double>(reduced->Stream().Whole().size()) / static_cast<double>(data.size()) : 1.0;
}

void Thumbnail(benchmark::State& state, Photo* photo)
{
    AgainstRawDecode(state, *photo, kThumbnailBox, kThumbnailBox, [](const std::string& file) {
        TJPEGImageEx loader(kThumbnailBox, kThumbnailBox);
        loader.LoadFromFile(file);
        benchmark::DoNotOptimize(EncodeJpeg(loader.Picture(), 90));
    });
    state.counters["stream_bytes"] = DecodedShare(photo->File(), ScaleForBox(photo->File(), kThumbnailBox, kThumbnailBox));
}

// As the show loads its slides: one loader, every load another file (the photograph's two names
// in turn), and the shown picture a copy of the loader's.
void QuickFit(benchmark::State& state, Photo* photo)
{
    TJPEGImageEx loader(kScreenWidth, kScreenHeight);
    const std::string twin = photo->Twin();
    QImage shown;
    AgainstRawDecode(state, *photo, kScreenWidth, kScreenHeight, [&](const std::string& file) {
        loader.LoadFromFile(loader.FileName() == file ? twin : file);
        shown = loader.Picture();
        benchmark::DoNotOptimize(shown.constBits());
    });
}

void QuickFitFreshLoader(benchmark::State& state, Photo* photo)
{
    AgainstRawDecode(state, *photo, kScreenWidth, kScreenHeight, [](const std::string& file) {
        TJPEGImageEx loader(kScreenWidth, kScreenHeight);
        loader.LoadFromFile(file);
        benchmark::DoNotOptimize(loader.Picture().constBits());
    });
}

// The time of Resample alone, with the quick fit before it as the measure of its share.
void Resample(benchmark::State& state, Photo* photo)
{
    const std::string& file = photo->File();
    double fit = 0;
    double resample = 0;
    for (auto _ : state) {
        TJPEGImageEx loader(kScreenWidth, kScreenHeight);
        const Clock::time_point start = Clock::now();
        loader.LoadFromFile(file);
        const Clock::time_point fitted = Clock::now();
        loader.Resample();
        const Clock::time_point done = Clock::now();
        benchmark::DoNotOptimize(loader.Picture().constBits());
        fit += Seconds(start, fitted);
        resample += Seconds(fitted, done);
        state.SetIterationTime(Seconds(fitted, done));
    }
    state.counters["fit_ms"] = fit / static_cast<double>(state.iterations()) * 1e3;
    state.counters["added"] = resample / fit;
}

const bool registered = [] {
    static const std::vector<std::unique_ptr<Photo>> photos = FindPhotos();
    for (const auto& photo : photos) {
        const std::string name = photo->Label();
        benchmark::RegisterBenchmark(("Imaging/Thumbnail/" + name).c_str(), Thumbnail, photo.get())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        if (photo->Progressive()) continue;
        benchmark::RegisterBenchmark(("Imaging/QuickFit1920x1080/" + name).c_str(), QuickFit, photo.get())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Imaging/QuickFit1920x1080FreshLoader/" + name).c_str(), QuickFitFreshLoader,
                                     photo.get())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Imaging/Resample1920x1080/" + name).c_str(), Resample, photo.get())
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
