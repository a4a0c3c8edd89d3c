// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/WebpGraphic.h"

#include "imaging/PictureSize.h"
#include "platform/Exception.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <algorithm>
#include <memory>
#include <new>

namespace {

using Demuxer = std::unique_ptr<WebPDemuxer, decltype(&WebPDemuxDelete)>;
using AnimationDecoder = std::unique_ptr<WebPAnimDecoder, decltype(&WebPAnimDecoderDelete)>;

WebPData DataOf(const std::string& data)
{
    return {reinterpret_cast<const uint8_t*>(data.data()), data.size()};
}

ExifBlock ExifOf(const WebPDemuxer* demuxer)
{
    ExifBlock exif;
    WebPChunkIterator chunk{};
    if (!WebPDemuxGetChunk(demuxer, "EXIF", 1, &chunk)) return exif;
    const auto* bytes = chunk.chunk.bytes;
    const std::size_t size = chunk.chunk.size;
    // Some writers keep JPEG's "Exif\0\0" in front of the TIFF header the chunk should start with.
    static constexpr unsigned char jpegPrefix[] = {'E', 'x', 'i', 'f', 0, 0};
    const bool prefixed = size >= sizeof jpegPrefix && std::equal(jpegPrefix, jpegPrefix + sizeof jpegPrefix, bytes);
    exif.wrapping = prefixed ? ExifBlock::Wrapping::JpegApp1 : ExifBlock::Wrapping::BareTiff;
    exif.bytes.assign(bytes, bytes + size);
    WebPDemuxReleaseChunkIterator(&chunk);
    return exif;
}

// Whether the file's chunks hold an animation frame. The demuxer refuses an animation without
// one as it refuses a damaged file, yet that file is whole: its fault is that nothing is in it.
bool HoldsFrame(const std::string& data)
{
    std::size_t at = 12;
    while (at + 8 <= data.size()) {
        if (data.compare(at, 4, "ANMF") == 0) return true;
        std::size_t size = 0;
        for (int i = 3; i >= 0; --i)
            size = size << 8 | static_cast<unsigned char>(data[at + 4 + static_cast<std::size_t>(i)]);
        at += 8 + size + (size & 1);
    }
    return false;
}

[[noreturn]] void ThrowStatus(VP8StatusCode status)
{
    if (status == VP8_STATUS_OUT_OF_MEMORY) throw std::bad_alloc();
    throw Exception("Error Reading File!");
}

}  // namespace

void TWebpGraphic::LoadFromMemory(std::string data)
{
    SetHeader({});
    data_.clear();
    WebPBitstreamFeatures features{};
    const VP8StatusCode status = WebPGetFeatures(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &features);
    if (status != VP8_STATUS_OK) ThrowStatus(status);
    const bool animated = features.has_animation != 0;
    // A lossless picture, an alpha plane and an animation's canvas are held whole by libwebp
    // whatever size it is asked for, so the limit is asked of its full size.
    picturesize::RequireFits(features.width, features.height);

    const WebPData whole = DataOf(data);
    const Demuxer demuxer(WebPDemux(&whole), &WebPDemuxDelete);
    if ((!demuxer && animated && !HoldsFrame(data)) ||
        (demuxer && WebPDemuxGetI(demuxer.get(), WEBP_FF_FRAME_COUNT) == 0))
        throw Exception("No frame to show in " + Name());
    if (!demuxer) ThrowDamaged();
    Header header;
    header.width = features.width;
    header.height = features.height;
    header.sourceBits = features.has_alpha ? 32 : 24;
    header.exif = ExifOf(demuxer.get());
    data_ = std::move(data);
    animated_ = animated;
    SetHeader(std::move(header));
}

QImage TWebpGraphic::Decode(int width, int height) const
{
    if (Empty()) return {};
    return animated_ ? DecodeFirstFrame() : DecodeStill(width, height);
}

std::int64_t TWebpGraphic::DecodeBytes(int width, int height) const
{
    // An animation's canvas is held by the decoder and copied; a still picture comes at the size
    // asked for, or its own when that is smaller.
    const std::int64_t whole = std::int64_t(Width()) * Height() * 4;
    if (animated_) return 2 * whole;
    return std::min(whole, std::int64_t(std::max(width, 1)) * std::max(height, 1) * 4);
}

QImage TWebpGraphic::DecodeStill(int width, int height) const
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) ThrowDamaged();
    // Only a reduction is left to libwebp; a picture smaller than asked for comes at its own size.
    const bool reduce = width > 0 && height > 0 && (width < Width() || height < Height());
    QImage picture = NewPicture(reduce ? width : Width(), reduce ? height : Height());
    config.options.use_scaling = reduce ? 1 : 0;
    config.options.scaled_width = picture.width();
    config.options.scaled_height = picture.height();
    config.output.colorspace = MODE_RGBA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.bits();
    config.output.u.RGBA.stride = static_cast<int>(picture.bytesPerLine());
    config.output.u.RGBA.size = static_cast<size_t>(picture.sizeInBytes());
    const VP8StatusCode status = WebPDecode(reinterpret_cast<const uint8_t*>(data_.data()), data_.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) ThrowStatus(status);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        StoreOverBlack(reinterpret_cast<const unsigned char*>(row), picture.width(), row);
    }
    return picture;
}

QImage TWebpGraphic::DecodeFirstFrame() const
{
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) ThrowDamaged();
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData whole = DataOf(data_);
    QImage picture = NewPicture(Width(), Height());
    const AnimationDecoder decoder(WebPAnimDecoderNew(&whole, &options), &WebPAnimDecoderDelete);
    if (!decoder) ThrowDamaged();
    uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp)) ThrowDamaged();
    const std::size_t rowBytes = static_cast<std::size_t>(Width()) * 4;
    for (int y = 0; y < picture.height(); ++y)
        StoreOverBlack(canvas + rowBytes * static_cast<std::size_t>(y), picture.width(),
                       reinterpret_cast<QRgb*>(picture.scanLine(y)));
    return picture;
}
