// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The EXIF read against the thumbnail it comes with: a 4000 x 3000 camera JPEG with a camera's
// EXIF (the tags the program reads, a 16 KB comment standing for the maker's notes and a preview)
// is made into its cache thumbnail, turned and not; each iteration then reads the block the
// header read kept. Counter exif_share: the read's time over the thumbnail's.
#include "../tests/common/ExifBytes.h"
#include "../tools/PhotoLike.h"
#include "imaging/Exif.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegImage.h"
#include "slides/ThumbnailPicture.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <fstream>

namespace {

using namespace exifbytes;

Bytes CameraTiff(int orientation)
{
    const Tiff tiff(true);
    Tag notes{0x9286, 7, 16384, Bytes(16384, 0x20)};  // UserComment, UNDEFINED
    return tiff.Build(
        {Tiff::AsciiTag(Make, "Canon"), Tiff::AsciiTag(Model, "Canon EOS 5D Mark II"),
         tiff.ShortTag(Orientation, unsigned(orientation)), tiff.RationalTag(0x011A, 72, 1),
         tiff.RationalTag(0x011B, 72, 1), tiff.ShortTag(0x0128, 2), Tiff::AsciiTag(0x0132, "2011:07:14 10:22:33")},
        {tiff.RationalTag(ExposureTime, 1, 250), tiff.RationalTag(FNumber, 56, 10), tiff.ShortTag(IsoSpeed, 200),
         Tiff::AsciiTag(DateTimeOriginal, "2011:07:14 10:22:33"),
         Tiff::AsciiTag(DateTimeDigitized, "2011:07:14 10:22:33"), tiff.RationalTag(FocalLength, 50, 1),
         tiff.ShortTag(FocalLength35, 50), notes});
}

struct CameraPhoto {
    explicit CameraPhoto(int orientation)
    {
        const std::string jpeg = EncodeJpeg(photolike::Picture(4000, 3000, 7), 92);
        path = folder.path().toStdString() + "/camera.jpg";
        std::ofstream(path, std::ios::binary) << WithApp1(jpeg, App1Payload(CameraTiff(orientation)));
    }
    QTemporaryDir folder;
    std::string path;
};

void BM_ExifReadAgainstThumbnail(benchmark::State& state)
{
    const int orientation = static_cast<int>(state.range(0));
    static CameraPhoto upright(1), sideways(6);
    const CameraPhoto& photo = orientation == 1 ? upright : sideways;
    TJPEGImage header;
    header.LoadFromFile(photo.path);
    const ExifBlock block = header.Exif();
    using Clock = std::chrono::steady_clock;
    double thumbnailSeconds = 0, exifSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(thumbnailpicture::MakeThumbnail(photo.path, true));
        const auto made = Clock::now();
        benchmark::DoNotOptimize(ReadExif(block));
        const auto read = Clock::now();
        thumbnailSeconds += std::chrono::duration<double>(made - start).count();
        exifSeconds += std::chrono::duration<double>(read - made).count();
        state.SetIterationTime(std::chrono::duration<double>(read - start).count());
    }
    state.counters["exif_us"] = benchmark::Counter(exifSeconds * 1e6 / double(state.iterations()));
    state.counters["thumbnail_ms"] = benchmark::Counter(thumbnailSeconds * 1e3 / double(state.iterations()));
    state.counters["exif_share"] = benchmark::Counter(exifSeconds / thumbnailSeconds);
    state.counters["exif_bytes"] = benchmark::Counter(double(block.bytes.size()));
}
BENCHMARK(BM_ExifReadAgainstThumbnail)->Arg(1)->Arg(6)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
