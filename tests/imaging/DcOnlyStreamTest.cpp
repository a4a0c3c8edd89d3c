// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/DcOnlyStream.h"

#include "../../tools/PhotoLike.h"
#include "../../tools/ProgressiveJpeg.h"
#include "ImagingTestSupport.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegImage.h"

#include <gtest/gtest.h>

#include <jpeglib.h>
#include <cstring>
#include <string>
#include <vector>

namespace {

using progressivejpeg::Encoding;
using progressivejpeg::Sampling;
using progressivejpeg::Script;

void IgnoreWarning(j_common_ptr, int) {}

// libjpeg alone decoding the data at 1/8 as the picture loader sets it up, smoothing included.
QImage FullDecodeAtAnEighth(const std::string& data)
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
    info.scale_denom = 8;
    info.out_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGRX;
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

QImage LoadedAtAnEighth(const std::string& data)
{
    TJPEGImage jpeg;
    jpeg.LoadFromMemory(data);
    jpeg.SetScale(8);
    return jpeg.Bitmap();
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

TEST(DcOnlyStream, ThumbnailsEqualTheFullDecode)
{
    struct Case {
        const char* what;
        Encoding encoding;
    };
    const std::vector<Case> cases{
        {"4:4:4", {Sampling::Full, Script::BandsOnly, 0}},
        {"4:4:4 successive", {Sampling::Full, Script::SuccessiveApproximation, 0}},
        {"4:4:4 successive, restarts", {Sampling::Full, Script::SuccessiveApproximation, 3}},
        {"4:2:2", {Sampling::HalfAcross, Script::BandsOnly, 0}},
        {"4:2:2 successive", {Sampling::HalfAcross, Script::SuccessiveApproximation, 0}},
        {"4:2:2 restarts", {Sampling::HalfAcross, Script::BandsOnly, 5}},
        // Chroma keeps all its scans: at 1/8 its half-size blocks become 2 x 2 pixels.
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
        const std::optional<std::string> reduced = DcOnlyStream(data, 8);
        ASSERT_TRUE(reduced.has_value());
        EXPECT_LT(reduced->size(), data.size() / 2);
        const QImage expected = FullDecodeAtAnEighth(data);
        ASSERT_EQ(expected.size(), QSize(38, 26));
        EXPECT_TRUE(SamePixels(LoadedAtAnEighth(data), expected));
    }
}

TEST(DcOnlyStream, OnlyAnEighthOfAProgressiveFileIsReduced)
{
    const QImage picture = photolike::Picture(64, 48, 3);
    const std::string progressive = progressivejpeg::Encode(picture, {Sampling::Full, Script::BandsOnly, 0});
    for (const int scale : {1, 2, 4}) EXPECT_EQ(DcOnlyStream(progressive, scale), std::nullopt) << "1/" << scale;
    EXPECT_EQ(DcOnlyStream(EncodeJpeg(picture), 8), std::nullopt);
    EXPECT_EQ(DcOnlyStream("not a picture", 8), std::nullopt);
}

TEST(DcOnlyStream, TruncatedFileDecodesAsBefore)
{
    // 4:2:0 with successive approximation.
    const std::string data = progressivejpeg::Encode(photolike::Picture(301, 203, 11), {});
    // Cut inside the later scans, where the picture has its DC values but not all of its detail,
    // which the library's smoothing estimates; and short of the end-of-image marker alone.
    for (const size_t length : {data.size() * 3 / 5, data.size() - 2}) {
        SCOPED_TRACE(length);
        const std::string truncated = data.substr(0, length);
        EXPECT_EQ(DcOnlyStream(truncated, 8), std::nullopt);
        EXPECT_TRUE(SamePixels(LoadedAtAnEighth(truncated), FullDecodeAtAnEighth(truncated)));
    }
}

// The coefficients of a photograph from a camera-like encoder, sent again as a progressive file.
std::string LosslesslyProgressive(const std::string& baseline)
{
    jpeg_decompress_struct source{};
    jpeg_error_mgr errors{};
    source.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&source);
    jpeg_mem_src(&source, reinterpret_cast<const unsigned char*>(baseline.data()), baseline.size());
    jpeg_read_header(&source, TRUE);
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&source);
    const std::string data = progressivejpeg::CompressedInMemory([&](jpeg_compress_struct& target) {
        jpeg_copy_critical_parameters(&source, &target);
        jpeg_simple_progression(&target);
        jpeg_write_coefficients(&target, coefficients);
    });
    jpeg_destroy_decompress(&source);
    return data;
}

TEST(DcOnlyStream, PhotographThumbnailEqualsTheFullDecode)
{
    REQUIRE_FIXTURES(dir);
    const std::string data = LosslesslyProgressive(testenv::ReadFile(dir + "/libjpeg-turbo/testorig.jpg"));
    const std::optional<std::string> reduced = DcOnlyStream(data, 8);
    ASSERT_TRUE(reduced.has_value());
    EXPECT_LT(reduced->size(), data.size());
    EXPECT_TRUE(SamePixels(LoadedAtAnEighth(data), FullDecodeAtAnEighth(data)));
}

}  // namespace
