// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/ReducedProgressive.h"

#include "imaging/JpegLibrary.h"

namespace {

using Positions = TProgressiveCoefficients::Positions;

int BlockPixels(const jpeg_component_info& component)
{
#if JPEG_LIB_VERSION >= 70
    return component.DCT_h_scaled_size == component.DCT_v_scaled_size ? component.DCT_h_scaled_size : DCTSIZE;
#else
    return component.DCT_scaled_size;
#endif
}

// The coefficients libjpeg's inverse DCT reads for blocks of that many pixels a side: the DC
// value for one, rows and columns 0, 1, 3, 5 and 7 for two; nothing for larger blocks, whose
// decode reads most of a block.
std::optional<Positions> CoefficientsRead(int pixels)
{
    if (pixels == 1) return Positions{1};
    if (pixels != 2) return std::nullopt;
    Positions read = 0;
    for (const int row : {0, 1, 3, 5, 7})
        for (const int column : {0, 1, 3, 5, 7}) read |= Positions{1} << (row * 8 + column);
    return read;
}

// Per component, the coefficients a decode at the scale info is set to reads; nothing when the
// file is not a progressive Huffman-coded one of 8-bit samples or some component's blocks are
// larger than 2 x 2.
std::optional<std::vector<Positions>> KeptCoefficients(const jpeg_decompress_struct& info)
{
    if (!info.progressive_mode || info.arith_code || info.data_precision != 8 ||
        info.num_components > progressivescans::MaxComponents)
        return std::nullopt;
    std::vector<Positions> kept;
    for (int c = 0; c < info.num_components; ++c) {
        const std::optional<Positions> read = CoefficientsRead(BlockPixels(info.comp_info[c]));
        if (!read) return std::nullopt;
        kept.push_back(*read);
    }
    return kept;
}

// A component's blocks as its coefficients are held: in whole sampling units, as the scans send
// them.
std::int64_t HeldBlocks(const jpeg_component_info& component)
{
    const auto roundUp = [](std::int64_t value, std::int64_t unit) { return (value + unit - 1) / unit * unit; };
    return roundUp(component.width_in_blocks, component.h_samp_factor) *
           roundUp(component.height_in_blocks, component.v_samp_factor);
}

// What a reduced decode at the scale info is set to holds of the coefficients; nothing when the
// picture is decoded whole at that scale. Only a file of at least one bit per block can hold every
// block's DC value: any other is decoded whole however it is scaled.
std::optional<std::int64_t> ReducedBytes(const jpeg_decompress_struct& info, std::int64_t fileBytes)
{
    const std::optional<std::vector<Positions>> kept = KeptCoefficients(info);
    if (!kept) return std::nullopt;
    std::int64_t blocks = 0;
    std::int64_t bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& component = info.comp_info[c];
        blocks += std::int64_t(component.width_in_blocks) * component.height_in_blocks;
        bytes += TProgressiveCoefficients::Bytes(HeldBlocks(component), (*kept)[size_t(c)]);
    }
    if (fileBytes * 8 < blocks) return std::nullopt;
    return bytes;
}

// Per component, the coefficients kept at 1/scale, from libjpeg's reading of the header; nothing
// when the file is to be decoded whole. Behind setjmp: nothing with a destructor may live here.
bool KeptWithLibrary(JpegDecompressor* probe, const std::string* jpeg, int scale, std::vector<Positions>* kept)
{
    if (setjmp(probe->errors.jump)) {
        jpeg_destroy_decompress(&probe->info);
        return false;
    }
    jpeg_decompress_struct& info = probe->info;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg->data()), jpeg->size());
    jpeg_read_header(&info, TRUE);
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(scale);
    jpeg_calc_output_dimensions(&info);
    bool reduced = false;
    if (ReducedBytes(info, static_cast<std::int64_t>(jpeg->size()))) {
        *kept = *KeptCoefficients(info);
        reduced = true;
    }
    jpeg_destroy_decompress(&info);
    return reduced;
}

}  // namespace

TReducedProgressive::TReducedProgressive(progressivescans::File file, const std::vector<Positions>& kept)
    : file_(std::move(file)), coefficients_(file_, kept), stream_(file_, coefficients_)
{
}

std::unique_ptr<TReducedProgressive> TReducedProgressive::Of(const std::string& jpeg, int scale)
{
    JpegDecompressor probe;
    std::vector<Positions> kept;
    if (!KeptWithLibrary(&probe, &jpeg, scale, &kept)) return nullptr;
    std::optional<progressivescans::File> file = progressivescans::Read(jpeg);
    if (!file || file->components.size() != kept.size() || !TSequentialStream::Interleavable(*file)) return nullptr;
    auto reduced = std::make_unique<TReducedProgressive>(std::move(*file), kept);
    if (!reduced->coefficients_.DecodeAll() || !reduced->coefficients_.EightBitRange()) return nullptr;
    return reduced;
}

std::int64_t TReducedProgressive::CoefficientBytes(const jpeg_decompress_struct& info, std::int64_t fileBytes)
{
    if (!info.progressive_mode) return 0;
    if (const std::optional<std::int64_t> reduced = ReducedBytes(info, fileBytes)) return *reduced;
    std::int64_t whole = 0;
    for (int c = 0; c < info.num_components; ++c) whole += HeldBlocks(info.comp_info[c]) * std::int64_t(sizeof(JBLOCK));
    return whole;
}
