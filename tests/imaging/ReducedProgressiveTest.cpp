// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/ReducedProgressive.h"

#include "../../tools/PhotoLike.h"
#include "../../tools/ProgressiveJpeg.h"
#include "ImagingTestSupport.h"
#include "JpegTestPictures.h"
#include "common/TestEnvironment.h"
#include "imaging/FitMemory.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegHeader.h"
#include "imaging/JpegImage.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using progressivejpeg::Encoding;
using progressivejpeg::Sampling;
using progressivejpeg::Script;

void IgnoreWarning(j_common_ptr, int) {}

// libjpeg alone decoding the data at 1/scale as the picture loader sets it up, smoothing included;
// a four-ink picture comes as its ink bytes.
QImage FullDecode(const std::string& data, int scale = 8)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    errors.emit_message = IgnoreWarning;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(data.data()), data.size());
    jpeg_read_header(&info, TRUE);
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(scale);
    const bool inks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = grey ? JCS_GRAYSCALE : inks ? JCS_CMYK : JCS_EXT_BGRX;
    info.dct_method = JDCT_ISLOW;
    info.do_block_smoothing = TRUE;
    jpeg_start_decompress(&info);
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_destroy_decompress(&info);
    return image;
}

QImage Loaded(const std::string& data, int scale = 8)
{
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(data);
    jpeg.SetScale(scale);
    return jpeg.Bitmap();
}

// What libjpeg makes of the stream's header: whether it is a single sequential scan, which the
// library decodes a row at a time.
bool Sequential(const std::string& stream)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    jpeg_read_header(&info, TRUE);
    const bool sequential = !info.progressive_mode && jpeg_has_multiple_scans(&info) == FALSE;
    jpeg_destroy_decompress(&info);
    return sequential;
}

// Pixel for pixel, the pad byte of colour pixels included; not the padding at the end of a row.
bool SamePixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format()) return false;
    const auto rowBytes = static_cast<size_t>(a.width() * a.depth() / 8);
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0) return false;
    return true;
}

TEST(ReducedProgressive, ThumbnailsEqualTheFullDecode)
{
    struct Case {
        const char* what;
        Encoding encoding;
        int scale = 8;
    };
    const std::vector<Case> cases{
        {"4:4:4", {Sampling::Full, Script::BandsOnly, 0}},
        {"4:4:4 successive", {Sampling::Full, Script::SuccessiveApproximation, 0}},
        {"4:4:4 successive, restarts", {Sampling::Full, Script::SuccessiveApproximation, 3}},
        // Every block 2 x 2 pixels: 25 coefficients of each are read.
        {"4:4:4 successive at 1/4", {Sampling::Full, Script::SuccessiveApproximation, 0}, 4},
        {"4:2:2", {Sampling::HalfAcross, Script::BandsOnly, 0}},
        {"4:2:2 successive", {Sampling::HalfAcross, Script::SuccessiveApproximation, 0}},
        {"4:2:2 restarts", {Sampling::HalfAcross, Script::BandsOnly, 5}},
        // At 1/8 chroma's half-size blocks become 2 x 2 pixels.
        {"4:2:0", {Sampling::HalfBoth, Script::BandsOnly, 0}},
        {"4:2:0 successive", {Sampling::HalfBoth, Script::SuccessiveApproximation, 0}},
        {"4:2:0 successive, restarts", {Sampling::HalfBoth, Script::SuccessiveApproximation, 2}},
        {"grey", {Sampling::Grey, Script::BandsOnly, 0}},
        {"grey successive, restarts", {Sampling::Grey, Script::SuccessiveApproximation, 7}},
    };
    // Odd sizes, so that the last blocks of a row and of the picture are partly outside it.
    const QImage picture = photolike::Picture(301, 203, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = progressivejpeg::Encode(picture, c.encoding);
        const std::unique_ptr<TReducedProgressive> reduced = TReducedProgressive::Of(data, c.scale);
        ASSERT_NE(reduced, nullptr);
        const std::string stream = reduced->Stream().Whole();
        EXPECT_TRUE(Sequential(stream));
        EXPECT_LT(stream.size(), data.size());
        const QImage expected = FullDecode(data, c.scale);
        ASSERT_EQ(expected.size(), QSize((301 + c.scale - 1) / c.scale, (203 + c.scale - 1) / c.scale));
        EXPECT_TRUE(SamePixels(Loaded(data, c.scale), expected));
    }
}

// Four inks as Adobe's programs write them, stored inverted: libjpeg reads from Adobe's segment that
// they went through YCC (YCCK), and without it would take them for plain CMYK.
TEST(ReducedProgressive, InkPicturesKeepTheirColourSpace)
{
    const QImage picture = photolike::Picture(77, 53, 4);
    const std::string data = progressivejpeg::CompressedInMemory([&](jpeg_compress_struct& info) {
        info.image_width = static_cast<JDIMENSION>(picture.width());
        info.image_height = static_cast<JDIMENSION>(picture.height());
        info.input_components = 4;
        info.in_color_space = JCS_CMYK;  // the picture's four bytes a pixel, taken as inks
        jpeg_set_defaults(&info);
        jpeg_set_colorspace(&info, JCS_YCCK);
        jpeg_simple_progression(&info);
        jpeg_start_compress(&info, TRUE);
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = const_cast<uchar*>(picture.constScanLine(static_cast<int>(info.next_scanline)));
            jpeg_write_scanlines(&info, &row, 1);
        }
    });
    const std::unique_ptr<TReducedProgressive> reduced = TReducedProgressive::Of(data, 8);
    ASSERT_NE(reduced, nullptr);
    EXPECT_TRUE(SamePixels(FullDecode(reduced->Stream().Whole()), FullDecode(data)));
}

TEST(ReducedProgressive, OnlyScalesOfSmallBlocksAreReduced)
{
    const QImage picture = photolike::Picture(64, 48, 3);
    const std::string progressive = progressivejpeg::Encode(picture, {Sampling::Full, Script::BandsOnly, 0});
    for (const int scale : {1, 2}) EXPECT_EQ(TReducedProgressive::Of(progressive, scale), nullptr) << "1/" << scale;
    // Half-size chroma at 1/4 decodes blocks of 4 x 4 pixels.
    EXPECT_EQ(TReducedProgressive::Of(progressivejpeg::Encode(picture, {Sampling::HalfBoth}), 4), nullptr);
    EXPECT_EQ(TReducedProgressive::Of(EncodeJpeg(picture), 8), nullptr);
    EXPECT_EQ(TReducedProgressive::Of("not a picture", 8), nullptr);
}

TEST(ReducedProgressive, CutOrDamagedFilesDecodeAsBefore)
{
    // 4:2:0 with successive approximation.
    const std::string data = progressivejpeg::Encode(photolike::Picture(301, 203, 11), {});
    // Cut inside the later scans, where the picture has its DC values but not all of its detail,
    // which the library's smoothing estimates; and short of the end-of-image marker alone.
    for (const size_t length : {data.size() * 3 / 5, data.size() - 2}) {
        SCOPED_TRACE(length);
        const std::string truncated = data.substr(0, length);
        EXPECT_EQ(TReducedProgressive::Of(truncated, 8), nullptr);
        EXPECT_TRUE(SamePixels(Loaded(truncated), FullDecode(truncated)));
    }
    // Bytes of scan data changed, the markers left as they are: whatever the library makes of
    // each, the loader makes too.
    const std::optional<progressivescans::File> file = progressivescans::Read(data);
    ASSERT_TRUE(file.has_value());
    int reducedCount = 0;
    for (const progressivescans::Scan& scan : file->scans) {
        const size_t at = static_cast<size_t>(scan.data.data() - data.data()) + scan.data.size() / 3;
        for (const unsigned char byte : {0x00, 0x5A, 0xFE}) {
            std::string damaged = data;
            if (static_cast<unsigned char>(damaged[at]) == 0xFF || static_cast<unsigned char>(damaged[at - 1]) == 0xFF)
                continue;
            damaged[at] = static_cast<char>(byte);
            SCOPED_TRACE(testing::Message() << "scan at " << at << ", byte " << int(byte));
            reducedCount += TReducedProgressive::Of(damaged, 8) != nullptr ? 1 : 0;
            EXPECT_TRUE(SamePixels(Loaded(damaged), FullDecode(damaged)));
        }
    }
    // Damage to luma's detail, which a thumbnail never reads, leaves the reduced decode.
    EXPECT_GT(reducedCount, 0);
}

// The coefficients of a baseline file, changed by change where it is given, sent again as a
// progressive file.
std::string LosslesslyProgressive(const std::string& baseline,
                                  const std::function<void(j_common_ptr, jvirt_barray_ptr*)>& change = {})
{
    jpeg_decompress_struct source{};
    jpeg_error_mgr errors{};
    source.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&source);
    jpeg_mem_src(&source, reinterpret_cast<const unsigned char*>(baseline.data()), baseline.size());
    jpeg_read_header(&source, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&source);
    if (change) change(reinterpret_cast<j_common_ptr>(&source), coefficients);
    const std::string data = progressivejpeg::CompressedInMemory([&](jpeg_compress_struct& target) {
        jpeg_copy_critical_parameters(&source, &target);
        jpeg_simple_progression(&target);
        jpeg_write_coefficients(&target, coefficients);
    });
    jpeg_destroy_decompress(&source);
    return data;
}

// A 4:2:0 progressive picture with its quantization tables all ones, set by hand: the DC value of
// luma's first block, and the first AC coefficient of chroma's, which a thumbnail reads.
std::string HandMade(int dc, int ac)
{
    return LosslesslyProgressive(
        EncodeJpeg(photolike::Picture(32, 32, 9), 100), [&](j_common_ptr info, jvirt_barray_ptr* coefficients) {
            const auto firstBlock = [&](int component) -> JCOEF* {
                return (*info->mem->access_virt_barray)(info, coefficients[component], 0, 1, TRUE)[0][0];
            };
            firstBlock(0)[0] = static_cast<JCOEF>(dc);
            firstBlock(1)[1] = static_cast<JCOEF>(ac);
        });
}

TEST(ReducedProgressive, ValuesBeyondEightBitSamplesDecodeAsBefore)
{
    struct Case {
        const char* what;
        int dc;
        int ac;
        bool reduced;
    };
    const std::vector<Case> cases{
        {"within", -1024, 1023, true},    {"DC too large", 1024, 0, false},  {"DC too small", -1025, 0, false},
        {"AC too large", 0, 1024, false}, {"AC too small", 0, -1024, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string data = HandMade(c.dc, c.ac);
        EXPECT_EQ(TReducedProgressive::Of(data, 8) != nullptr, c.reduced);
        EXPECT_TRUE(SamePixels(Loaded(data), FullDecode(data)));
    }
}

TEST(ReducedProgressive, HeaderTellsTheCoefficientsADecodeHolds)
{
    const QString folder = testenv::NewFolder("header");
    const auto write = [&](const char* name, const std::string& data) {
        const QString path = folder + "/" + name;
        testenv::WriteFile(path, data);
        return path.toStdString();
    };
    // 128 x 96 blocks in each of three full-size components.
    const JpegHeader header =
        ReadJpegHeader(write("full.jpg", progressivejpeg::Encode(photolike::Picture(1024, 768, 5), {Sampling::Full})));
    constexpr std::int64_t Blocks = 3 * 128 * 96;
    EXPECT_EQ(header.coefficientBytes[0], Blocks * 128);  // all 64, 2 bytes each
    EXPECT_EQ(header.coefficientBytes[1], Blocks * 128);
    EXPECT_EQ(header.coefficientBytes[2], Blocks * (25 * 2 + 8));  // 2 x 2 blocks
    EXPECT_EQ(header.coefficientBytes[3], Blocks * 2);             // the DC value alone
    // A small file that claims a large picture cannot hold its DC values, and is decoded whole
    // (4:2:0, as the test pictures' baseline files are).
    const JpegHeader forged = ReadJpegHeader(
        write("forged.jpg", jpegtest::WithFrameSize(EncodeJpeg(photolike::Picture(16, 16, 5)), 1024, 768, true)));
    EXPECT_EQ(forged.coefficientBytes[3], (128 * 96 + 2 * 64 * 48) * 128);
    // An arithmetic-coded one is decoded whole too.
    const JpegHeader arithmetic = ReadJpegHeader(
        write("arithmetic.jpg", progressivejpeg::Encode(photolike::Picture(1024, 768, 5),
                                                        {Sampling::Full, Script::SuccessiveApproximation, 0, true})));
    EXPECT_EQ(arithmetic.coefficientBytes[3], Blocks * 128);
    EXPECT_EQ(ReadJpegHeader(write("baseline.jpg", EncodeJpeg(photolike::Picture(64, 48, 3)))).coefficientBytes[3], 0);
    // The workers' budget goes by the scale the loader takes: a picture a little narrower than 8
    // boxes is decoded at 1/4, 25 coefficients a block.
    const std::string nearly =
        write("nearly.jpg", progressivejpeg::Encode(photolike::Picture(700, 700, 5), {Sampling::Full}));
    EXPECT_GE(FitMemoryBytes(nearly, 88, 88), ReadJpegHeader(nearly).coefficientBytes[2]);
}

TEST(ReducedProgressive, PhotographThumbnailEqualsTheFullDecode)
{
    const QString dir = testenv::FixturesDir();
    const std::string data = LosslesslyProgressive(testenv::ReadFile(dir + "/libjpeg-turbo/testorig.jpg"));
    ASSERT_NE(TReducedProgressive::Of(data, 8), nullptr);
    EXPECT_TRUE(SamePixels(Loaded(data), FullDecode(data)));
}

}  // namespace
