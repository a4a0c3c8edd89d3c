// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/HeifGraphic.h"

#include "imaging/HeifCanvas.h"
#include "imaging/PictureSize.h"
#include "platform/Exception.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

namespace {

// A side longer than this passes the pixel limit whatever the other side, so libheif may refuse
// it at once; up to it the limit itself decides, with the picture's size in its message.
constexpr int MaxSide = 65536;
// No camera writes EXIF this large; a larger item is no EXIF we would read.
constexpr std::size_t MaxExifBytes = 1 << 20;

// libheif wants one start before its first use; it lives as long as the program.
void StartLibrary()
{
    static const bool started = [] {
        heif_init(nullptr);
        return true;
    }();
    (void)started;
}

// A libheif error as ours: memory running out as std::bad_alloc, everything else as a damaged file.
void Check(const heif_error& error)
{
    if (error.code == heif_error_Ok) return;
    if (error.code == heif_error_Memory_allocation_error && error.subcode != heif_suberror_Security_limit_exceeded)
        throw std::bad_alloc();
    throw Exception("Error Reading File!");
}

std::shared_ptr<const heif_image_handle> Owned(heif_image_handle* handle)
{
    return {handle, &heif_image_handle_release};
}

ExifBlock ExifOf(const heif_image_handle* handle, std::size_t fileBytes)
{
    ExifBlock exif;
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1) return exif;
    const std::size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size == 0 || size > MaxExifBytes || size > fileBytes) return exif;
    std::vector<unsigned char> bytes(size);
    if (heif_image_handle_get_metadata(handle, id, bytes.data()).code != heif_error_Ok) return exif;
    exif.wrapping = ExifBlock::Wrapping::HeifItem;
    exif.bytes = std::move(bytes);
    return exif;
}

// Of the shape of a width x height picture: each side within a pixel of the other side scaled.
bool SameShape(long long w, long long h, long long width, long long height)
{
    return std::llabs(w * height - h * width) <= std::max(width, height);
}

}  // namespace

THeifGraphic::THeifGraphic() = default;

THeifGraphic::~THeifGraphic() = default;

void THeifGraphic::LoadFromMemory(std::string data)
{
    SetHeader({});
    primary_.reset();
    context_.reset();
    largestCanvas_ = QSize(0, 0);
    // libheif is handed only files whose structure we can follow and measure: it keeps assertions
    // that end the program on some damaged ones, and allocates canvases as they claim.
    const std::optional<QSize> canvas = heifcanvas::LargestCanvas(data);
    if (!canvas) ThrowDamaged();
    StartLibrary();
    data_ = std::move(data);
    std::shared_ptr<heif_context> context(heif_context_alloc(), &heif_context_free);
    if (!context) throw std::bad_alloc();
    heif_context_set_maximum_image_size_limit(context.get(), MaxSide);
    // Tiles are decoded on the caller's thread: thumbnails already have a worker on every core.
    heif_context_set_max_decoding_threads(context.get(), 0);
    Check(heif_context_read_from_memory_without_copy(context.get(), data_.data(), data_.size(), nullptr));
    heif_image_handle* handle = nullptr;
    Check(heif_context_get_primary_image_handle(context.get(), &handle));
    std::shared_ptr<const heif_image_handle> primary = Owned(handle);

    Header header;
    header.width = heif_image_handle_get_width(handle);
    header.height = heif_image_handle_get_height(handle);
    if (header.width <= 0 || header.height <= 0) ThrowDamaged();
    const int bits = std::max(8, heif_image_handle_get_luma_bits_per_pixel(handle));
    header.sourceBits = bits * (heif_image_handle_has_alpha_channel(handle) ? 4 : 3);
    header.exif = ExifOf(handle, data_.size());
    context_ = std::move(context);
    primary_ = std::move(primary);
    largestCanvas_ = *canvas;
    SetHeader(std::move(header));
}

std::shared_ptr<const heif_image_handle> THeifGraphic::SourceFor(int width, int height) const
{
    const int count = heif_image_handle_get_number_of_thumbnails(primary_.get());
    std::vector<heif_item_id> ids(static_cast<std::size_t>(std::max(count, 0)));
    if (count > 0) heif_image_handle_get_list_of_thumbnail_IDs(primary_.get(), ids.data(), count);
    std::shared_ptr<const heif_image_handle> best;
    long long bestPixels = 0;
    for (const heif_item_id id : ids) {
        heif_image_handle* handle = nullptr;
        if (heif_image_handle_get_thumbnail(primary_.get(), id, &handle).code != heif_error_Ok) continue;
        std::shared_ptr<const heif_image_handle> thumbnail = Owned(handle);
        const long long w = heif_image_handle_get_width(handle);
        const long long h = heif_image_handle_get_height(handle);
        if (w < width || h < height || !SameShape(w, h, Width(), Height())) continue;
        if (best && w * h >= bestPixels) continue;
        best = std::move(thumbnail);
        bestPixels = w * h;
    }
    return best ? best : primary_;
}

std::int64_t THeifGraphic::DecodeBytes(int width, int height) const
{
    if (Empty()) return 0;
    const std::shared_ptr<const heif_image_handle> chosen = SourceFor(width, height);
    const heif_image_handle* source = chosen.get();
    const std::int64_t own = std::int64_t(heif_image_handle_get_width(source)) * heif_image_handle_get_height(source);
    // The primary picture is drawn on its grid's canvas; a thumbnail is a small picture of its own.
    const std::int64_t canvas = std::int64_t(largestCanvas_.width()) * largestCanvas_.height();
    const std::int64_t pixels = chosen == primary_ ? std::max(own, canvas) : own;
    // Three full colour planes at most and the alpha plane, of two bytes a sample past 8 bits,
    // held twice (the decoder's frame and libheif's copy of it), and libheif's interleaved 8-bit
    // picture, which becomes ours.
    const int sampleBytes = heif_image_handle_get_luma_bits_per_pixel(source) > 8 ? 2 : 1;
    const int planes = 3 + (heif_image_handle_has_alpha_channel(source) ? 1 : 0);
    return pixels * (2 * planes * sampleBytes + 4);
}

QImage THeifGraphic::Decode(int width, int height) const
{
    if (Empty()) return {};
    const std::shared_ptr<const heif_image_handle> chosen = SourceFor(width, height);
    const heif_image_handle* source = chosen.get();
    const int sourceWidth = heif_image_handle_get_width(source);
    const int sourceHeight = heif_image_handle_get_height(source);
    picturesize::RequireFits(sourceWidth, sourceHeight);
    picturesize::RequireFits(largestCanvas_.width(), largestCanvas_.height());

    const std::unique_ptr<heif_decoding_options, decltype(&heif_decoding_options_free)> options(
        heif_decoding_options_alloc(), &heif_decoding_options_free);
    if (!options) throw std::bad_alloc();
    options->convert_hdr_to_8bit = 1;
    heif_image* decoded = nullptr;
    Check(heif_decode_image(source, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()));
    std::unique_ptr<heif_image, decltype(&heif_image_release)> image(decoded, &heif_image_release);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(decoded, heif_channel_interleaved, &stride);
    const int w = heif_image_get_width(decoded, heif_channel_interleaved);
    const int h = heif_image_get_height(decoded, heif_channel_interleaved);
    if (pixels == nullptr || w <= 0 || h <= 0 || stride % 4 != 0 ||
        heif_image_get_bits_per_pixel_range(decoded, heif_channel_interleaved) != 8)
        ThrowDamaged();
    picturesize::RequireFits(w, h);
    // Made our pixels where libheif decoded them, so that the picture is never held twice.
    const bool premultiplied = heif_image_handle_is_premultiplied_alpha(source) != 0;
    for (int y = 0; y < h; ++y) {
        uint8_t* row = pixels + static_cast<std::ptrdiff_t>(stride) * y;
        auto* out = reinterpret_cast<QRgb*>(row);
        if (premultiplied) {
            for (int x = 0; x < w; ++x) out[x] = qRgb(row[4 * x], row[4 * x + 1], row[4 * x + 2]);
        } else {
            StoreOverBlack(row, w, out);
        }
    }
    QImage picture(
        pixels, w, h, stride, QImage::Format_RGB32,
        [](void* held) { heif_image_release(static_cast<heif_image*>(held)); }, image.get());
    if (picture.isNull()) throw std::bad_alloc();
    // The picture lets libheif's image go with its last copy.
    image.release();
    return picture;
}
