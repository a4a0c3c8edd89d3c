// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/FormatPictures.h"

#include "common/ExifBytes.h"

#include <QBuffer>
#include <QByteArray>

#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

// x265, the HEVC encoder libheif makes the test pictures with, keeps a block of its set-up for
// the life of the process (its 8-bit and its 10-bit build alike); only tests encode, so only
// their programs, which link this file, pass over it.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer drops a report when a frame of its allocation stack matches this pattern, so
    // leaks that do not pass through x265_malloc are still reported.
    return "leak:x265_malloc\n";
}

namespace formatpictures {

namespace {

// Turns a failed library call into an exception, so a helper never hands back a half-made picture;
// what names the step that failed.
void Require(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string("Cannot make the test picture: ") + what);
}

// libheif reports through a struct rather than a bool; its own message becomes the text of the
// exception.
void Require(const heif_error& error)
{
    Require(error.code == heif_error_Ok, error.message);
}

// Copies the bytes out before WebPDataClear frees the buffer libwebp allocated, leaving data
// empty. Use it once for each assembled WebPData.
std::string Taken(WebPData& data)
{
    std::string bytes(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    return bytes;
}

// RGBA8888 has a fixed byte order in memory on every platform, so the encoders and HeifImage can
// read it byte by byte, 4 bytes a pixel.
QImage Rgba(const QImage& picture)
{
    return picture.convertToFormat(QImage::Format_RGBA8888);
}

// The write callback Heif gives to libheif; userdata is the std::string it collects the file in.
// It appends, so that string has to start out empty.
heif_error WriteToString(heif_context*, const void* data, size_t size, void* userdata)
{
    static_cast<std::string*>(userdata)->append(static_cast<const char*>(data), size);
    return {heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// The picture as a libheif image: 8-bit RGB(A) interleaved, or 10-bit samples in 16-bit words.
std::shared_ptr<heif_image> HeifImage(const QImage& picture, int bitDepth)
{
    const QImage rgba = Rgba(picture);
    // Asked of the original picture, since the RGBA copy has an alpha channel even when the source
    // had none.
    const bool alpha = picture.hasAlphaChannel();
    const bool deep = bitDepth > 8;
    const heif_chroma chroma = deep ? (alpha ? heif_chroma_interleaved_RRGGBBAA_LE : heif_chroma_interleaved_RRGGBB_LE)
                                    : (alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB);
    heif_image* image = nullptr;
    Require(heif_image_create(rgba.width(), rgba.height(), heif_colorspace_RGB, chroma, &image));
    // Owned at once, so that the image is released if a Require below throws.
    std::shared_ptr<heif_image> owned(image, &heif_image_release);
    Require(heif_image_add_plane(image, heif_channel_interleaved, rgba.width(), rgba.height(), bitDepth));
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    const int channels = alpha ? 4 : 3;
    for (int y = 0; y < rgba.height(); ++y) {
        const uchar* in = rgba.constScanLine(y);
        // Rows are found by libheif's stride, in bytes, which may be larger than the pixels of a
        // row need.
        uint8_t* out = plane + static_cast<std::ptrdiff_t>(stride) * y;
        for (int x = 0; x < rgba.width(); ++x) {
            for (int c = 0; c < channels; ++c) {
                // The source has 4 bytes a pixel whatever channels is; for an opaque picture the
                // loop stops at 3 and the alpha byte is skipped.
                const int sample = in[4 * x + c];
                if (deep) {
                    // 8 bits spread over 10: 255 becomes 1023.
                    const int wide = sample << 2 | sample >> 6;
                    // Low byte first, as the _LE chroma formats ask. A sample of 200 gives 800 | 3
                    // = 803 (0x323), stored as 0x23, 0x03.
                    out[2 * (channels * x + c)] = static_cast<uint8_t>(wide & 0xFF);
                    out[2 * (channels * x + c) + 1] = static_cast<uint8_t>(wide >> 8);
                } else {
                    out[channels * x + c] = static_cast<uint8_t>(sample);
                }
            }
        }
    }
    return owned;
}

}  // namespace

// A quality of 0 or below selects the lossless encoder; anything above it is passed on as the
// lossy quality.
std::string Webp(const QImage& picture, int lossyQuality)
{
    const QImage rgba = Rgba(picture);
    uint8_t* output = nullptr;
    const int stride = static_cast<int>(rgba.bytesPerLine());
    const size_t size = lossyQuality > 0
                            ? WebPEncodeRGBA(rgba.constBits(), rgba.width(), rgba.height(), stride,
                                             static_cast<float>(lossyQuality), &output)
                            : WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(), stride, &output);
    // Both encoders return a size of 0 on failure.
    Require(size > 0, "WebPEncode");
    std::string bytes(reinterpret_cast<const char*>(output), size);
    // The buffer is libwebp's, so it goes back through WebPFree once copied.
    WebPFree(output);
    return bytes;
}

// Feeds the frames to one encoder, 100 ms apart, and assembles the file at the end. The first
// frame's size becomes the canvas.
std::string AnimatedWebp(const std::vector<QImage>& frames)
{
    Require(!frames.empty(), "no frames");
    WebPAnimEncoderOptions options;
    Require(WebPAnimEncoderOptionsInit(&options), "WebPAnimEncoderOptionsInit");
    const int width = frames.front().width();
    const int height = frames.front().height();
    const std::unique_ptr<WebPAnimEncoder, decltype(&WebPAnimEncoderDelete)> encoder(
        WebPAnimEncoderNew(width, height, &options), &WebPAnimEncoderDelete);
    Require(encoder != nullptr, "WebPAnimEncoderNew");
    int timestamp = 0;
    for (const QImage& frame : frames) {
        WebPConfig config;
        Require(WebPConfigInit(&config), "WebPConfigInit");
        config.lossless = 1;
        WebPPicture picture;
        Require(WebPPictureInit(&picture), "WebPPictureInit");
        // Makes the import below fill the ARGB buffer, which lossless coding works from, instead
        // of YUV planes.
        picture.use_argb = 1;
        picture.width = width;
        picture.height = height;
        const QImage rgba = Rgba(frame);
        // Reads width x height pixels as set from the first frame, not from this one, which is why
        // the frames must all be of one size.
        Require(WebPPictureImportRGBA(&picture, rgba.constBits(), static_cast<int>(rgba.bytesPerLine())),
                "WebPPictureImportRGBA");
        // The result is kept until the picture is freed, so a failed add does not leak the picture
        // when Require throws.
        const bool added = WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config);
        WebPPictureFree(&picture);
        Require(added, "WebPAnimEncoderAdd");
        timestamp += 100;
    }
    // A null frame ends the animation, and its timestamp gives the last frame its duration: two
    // frames start at 0 and 100, and the end at 200 shows the second for 100 ms.
    Require(WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr), "WebPAnimEncoderAdd end");
    WebPData data;
    WebPDataInit(&data);
    Require(WebPAnimEncoderAssemble(encoder.get(), &data), "WebPAnimEncoderAssemble");
    return Taken(data);
}

std::string WithExifChunk(const std::string& webp, const std::string& exif)
{
    const WebPData image{reinterpret_cast<const uint8_t*>(webp.data()), webp.size()};
    // The 1 has the mux copy the data, so it does not depend on the caller's string;
    // WebPMuxSetChunk below does the same.
    const std::unique_ptr<WebPMux, decltype(&WebPMuxDelete)> mux(WebPMuxCreate(&image, 1), &WebPMuxDelete);
    Require(mux != nullptr, "WebPMuxCreate");
    const WebPData chunk{reinterpret_cast<const uint8_t*>(exif.data()), exif.size()};
    // Replaces an EXIF chunk the file already has. The bytes go in as given, unchecked.
    Require(WebPMuxSetChunk(mux.get(), "EXIF", &chunk, 1) == WEBP_MUX_OK, "WebPMuxSetChunk");
    WebPData data;
    WebPDataInit(&data);
    Require(WebPMuxAssemble(mux.get(), &data) == WEBP_MUX_OK, "WebPMuxAssemble");
    return Taken(data);
}

std::string Heif(const QImage& picture, const HeifOptions& options)
{
    const std::unique_ptr<heif_context, decltype(&heif_context_free)> context(heif_context_alloc(), &heif_context_free);
    heif_encoder* encoder = nullptr;
    Require(heif_context_get_encoder_for_format(context.get(),
                                                options.avif ? heif_compression_AV1 : heif_compression_HEVC, &encoder));
    const std::unique_ptr<heif_encoder, decltype(&heif_encoder_release)> ownedEncoder(encoder, &heif_encoder_release);
    Require(heif_encoder_set_lossy_quality(encoder, 95));
    const std::unique_ptr<heif_encoding_options, decltype(&heif_encoding_options_free)> encoding(
        heif_encoding_options_alloc(), &heif_encoding_options_free);
    encoding->image_orientation = static_cast<heif_orientation>(options.orientation);
    const std::shared_ptr<heif_image> image = HeifImage(picture, options.bitDepth);
    heif_image_handle* handle = nullptr;
    Require(heif_context_encode_image(context.get(), image.get(), encoder, encoding.get(), &handle));
    const std::unique_ptr<heif_image_handle, decltype(&heif_image_handle_release)> ownedHandle(
        handle, &heif_image_handle_release);
    if (options.thumbnailBox > 0) {
        // Made from a picture of its own when one is given, so a test can tell which was shown.
        const std::shared_ptr<heif_image> source = options.thumbnail.isNull() ? image : HeifImage(options.thumbnail, 8);
        heif_image_handle* thumbnail = nullptr;
        Require(heif_context_encode_thumbnail(context.get(), source.get(), handle, encoder, encoding.get(),
                                              options.thumbnailBox, &thumbnail));
        Require(thumbnail != nullptr, "thumbnail picture no larger than its box");
        heif_image_handle_release(thumbnail);
    }
    if (!options.exif.empty())
        Require(heif_context_add_exif_metadata(context.get(), handle, options.exif.data(),
                                               static_cast<int>(options.exif.size())));
    std::string bytes;
    heif_writer writer{1, &WriteToString};
    Require(heif_context_write(context.get(), &writer, &bytes));
    return bytes;
}

std::optional<std::string> Encoded(const QImage& picture, std::string_view extension)
{
    if (extension == ".webp") return Webp(picture);
    if (extension == ".heic" || extension == ".avif") {
        HeifOptions options;
        options.avif = extension == ".avif";
        return Heif(picture, options);
    }
    if (extension.size() < 2) return std::nullopt;
    // Qt knows JPEG only by its common names.
    const std::string format = extension == ".jpe" || extension == ".jfif" ? "JPEG" : std::string(extension.substr(1));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, format.c_str())) return std::nullopt;
    return bytes.toStdString();
}

// Overwrites the sizes in place, so no box changes length and no offset in the file has to move.
std::string WithClaimedSize(std::string heif, unsigned width, unsigned height)
{
    bool found = false;
    for (std::size_t at = heif.find("ispe"); at != std::string::npos && at + 16 <= heif.size();
         at = heif.find("ispe", at + 1)) {
        for (int i = 0; i < 4; ++i) {
            // From the type's first letter, 4 bytes of type and 4 of version and flags come before
            // the width, then the height, both big-endian. A width of 300 (0x12C) is written as 00
            // 00 01 2C.
            heif[at + 8 + i] = static_cast<char>(width >> (24 - 8 * i) & 0xFF);
            heif[at + 12 + i] = static_cast<char>(height >> (24 - 8 * i) & 0xFF);
        }
        found = true;
    }
    return found ? heif : std::string();
}

// Patches the first idat only. The length is tested before the flags byte is read, so a box cut
// short gives an empty string.
std::string WithGridCanvas(std::string heif, unsigned short width, unsigned short height)
{
    const std::size_t at = heif.find("idat");
    // A grid of 16-bit sides: version 0, flags 0, rows and columns, then the sides.
    if (at == std::string::npos || at + 12 > heif.size() || heif[at + 5] != 0) return {};
    // Big-endian sides: a width of 4096 (0x1000) becomes 0x10, 0x00.
    heif[at + 8] = static_cast<char>(width >> 8);
    heif[at + 9] = static_cast<char>(width & 0xFF);
    heif[at + 10] = static_cast<char>(height >> 8);
    heif[at + 11] = static_cast<char>(height & 0xFF);
    return heif;
}

// The value sits inside its entry, so the block is 26 bytes: 8 of header, 2 of entry count, 12 of
// entry and 4 of next-IFD offset. Values outside 1 to 8 are written too, for tests of bad input.
std::string TiffWithOrientation(int orientation)
{
    const exifbytes::Tiff tiff;
    const exifbytes::Bytes bytes = tiff.Build({tiff.ShortTag(exifbytes::Orientation, unsigned(orientation))});
    return {bytes.begin(), bytes.end()};
}

// The tolerance is inclusive: with 3, channels of 100 and 103 match and 104 does not. Alpha is not
// compared, and pictures of different sizes never match.
bool Near(const QImage& a, const QImage& b, int tolerance)
{
    if (a.size() != b.size()) return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                return false;
        }
    return true;
}

}  // namespace formatpictures
