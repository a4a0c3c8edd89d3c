// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Kernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The loops run over the bytes of a row, four bytes a pixel, so that the neighbours of a byte lie
// four bytes away and every byte is worked alike: plain loops over 8- and 16-bit arrays that the
// compiler turns into vector code.
namespace kernels {

namespace {

constexpr int kBytesPerPixel = 4;

Region Clip(Region region, int width, int height)
{
    return {std::clamp(region.width, 0, width), std::clamp(region.height, 0, height)};
}

Region ClipToBoth(Region region, const ConstPixelRows& source, const PixelRows& destination)
{
    return Clip(Clip(region, source.width, source.height), destination.width, destination.height);
}

// A row of 16-bit sums with one repeated pixel on either side, so that the horizontal part of a
// 3 x 3 kernel reads its neighbours without tests.
class PaddedSums {
public:
    explicit PaddedSums(int pixels) : sums_(static_cast<std::size_t>(pixels + 2) * kBytesPerPixel) {}

    std::uint16_t* Row() { return sums_.data() + kBytesPerPixel; }

    void RepeatEdges(int bytes)
    {
        std::uint16_t* row = Row();
        for (int c = 0; c < kBytesPerPixel; ++c) {
            row[c - kBytesPerPixel] = row[c];
            row[bytes + c] = row[bytes - kBytesPerPixel + c];
        }
    }

private:
    std::vector<std::uint16_t> sums_;
};

// Calls op(i) for i = 0 .. count - 1: in blocks of 16, which the compiler vectorises even where
// its cheapest cost model (GCC's at -O2) leaves a loop of unknown length scalar, then one by one.
template <typename Op>
inline void ForEachByte(int count, Op op)
{
    int i = 0;
    for (; i + 16 <= count; i += 16)
        for (int j = 0; j < 16; ++j) op(i + j);
    for (; i < count; ++i) op(i);
}

// The row loops. Their pointers are __restrict (the rows above and below may be the centre row
// itself, which is only read), so that the compiler vectorises them without alias checks.
void SumColumns121(const std::uint8_t* __restrict above, const std::uint8_t* __restrict centre,
                   const std::uint8_t* __restrict below, std::uint16_t* __restrict sums, int bytes)
{
    ForEachByte(bytes, [&](int i) { sums[i] = static_cast<std::uint16_t>(above[i] + 2 * centre[i] + below[i]); });
}

void SumColumns111(const std::uint8_t* __restrict above, const std::uint8_t* __restrict centre,
                   const std::uint8_t* __restrict below, std::uint16_t* __restrict sums, int bytes)
{
    ForEachByte(bytes, [&](int i) { sums[i] = static_cast<std::uint16_t>(above[i] + centre[i] + below[i]); });
}

// sums holds the column sums 1 2 1 down (at most 1020).
void GaussianRow(const std::uint16_t* __restrict sums, std::uint8_t* __restrict out, int bytes)
{
    ForEachByte(bytes, [&](int i) {
        const int sum = sums[i - kBytesPerPixel] + 2 * sums[i] + sums[i + kBytesPerPixel];
        out[i] = static_cast<std::uint8_t>((sum + 8) >> 4);
    });
}

// sums holds the column sums of three rows. 16 * centre - the eight neighbours is 17 * centre -
// the sum of all nine.
void SharpenRow(const std::uint16_t* __restrict sums, const std::uint8_t* __restrict centre,
                std::uint8_t* __restrict out, int bytes)
{
    ForEachByte(bytes, [&](int i) {
        const int box = sums[i - kBytesPerPixel] + sums[i] + sums[i + kBytesPerPixel];
        const int value = (17 * centre[i] - box + 4) >> 3;
        out[i] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
    });
}

// A 3 x 3 kernel: sumColumns(above, centre, below, sums, bytes) adds each column of three rows,
// filterRow(sums, centre, out, bytes) works across those sums. The rows above the first and below
// the last are the edge rows themselves.
template <typename SumColumns, typename FilterRow>
void Filter3x3(const ConstPixelRows& source, const PixelRows& destination, Region region, SumColumns sumColumns,
               FilterRow filterRow)
{
    region = ClipToBoth(region, source, destination);
    if (region.width == 0 || region.height == 0) return;
    const int bytes = region.width * kBytesPerPixel;
    PaddedSums sums(region.width);
    for (int y = 0; y < region.height; ++y) {
        const std::uint8_t* centre = source.Row(y);
        sumColumns(source.Row(std::max(y - 1, 0)), centre, source.Row(std::min(y + 1, region.height - 1)), sums.Row(),
                   bytes);
        sums.RepeatEdges(bytes);
        filterRow(sums.Row(), centre, destination.Row(y), bytes);
    }
}

}  // namespace

void Gaussian3x3(ConstPixelRows source, PixelRows destination, Region region)
{
    Filter3x3(source, destination, region, SumColumns121,
              [](const std::uint16_t* sums, const std::uint8_t*, std::uint8_t* out, int bytes) {
                  GaussianRow(sums, out, bytes);
              });
}

void Sharpen3x3(ConstPixelRows source, PixelRows destination, Region region)
{
    Filter3x3(source, destination, region, SumColumns111, SharpenRow);
}

Region DecimatedRegion(Region region, int xDst, int xSrc, int yDst, int ySrc)
{
    if (xDst <= 0 || xSrc <= 0 || yDst <= 0 || ySrc <= 0) return {};
    const auto scaled = [](int size, int numerator, int denominator) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(size) * numerator / denominator, 1 << 30));
    };
    return {scaled(std::max(region.width, 0), xDst, xSrc), scaled(std::max(region.height, 0), yDst, ySrc)};
}

namespace {

constexpr int kWeightOne = 256;
// Column weights are kept times 128, which fits 16 bits even for a whole 256: a blended value
// (at most 255 * 256) times such a weight, shifted down 16 bits, is its share in 1/128 of a level.
constexpr int kShareBits = 7;

// Where destination position i samples the source when `sourceSize` pixels are resized by
// numerator / denominator: the two neighbours and the weight of the second, in 1/256.
struct Tap {
    int first;
    int second;
    int weight;
};

std::vector<Tap> Taps(int destinationSize, int sourceSize, long long numerator, long long denominator)
{
    std::vector<Tap> taps(static_cast<std::size_t>(destinationSize));
    // Centre of destination pixel i in the source: (i + 1/2) * denominator / numerator - 1/2,
    // kept as an exact fraction over 2 * numerator.
    const long long scale = 2 * numerator;
    for (int i = 0; i < destinationSize; ++i) {
        const long long position = std::max((2LL * i + 1) * denominator - numerator, 0LL);
        long long first = position / scale;
        long long weight = ((position % scale) * kWeightOne * 2 + scale) / (2 * scale);
        if (weight == kWeightOne) {
            ++first;
            weight = 0;
        }
        const int last = sourceSize - 1;
        const int clamped = static_cast<int>(std::min<long long>(first, last));
        taps[static_cast<std::size_t>(i)] = {clamped, std::min(clamped + 1, last),
                                             clamped == last ? 0 : static_cast<int>(weight)};
    }
    return taps;
}

// Two source rows blended with weights in 1/256: 16-bit values, 256 times a level.
void BlendRows(const std::uint8_t* __restrict first, const std::uint8_t* __restrict second, int secondWeight,
               std::uint16_t* __restrict blended, int bytes)
{
    const auto weight2 = static_cast<std::uint16_t>(secondWeight);
    const auto weight1 = static_cast<std::uint16_t>(kWeightOne - secondWeight);
    ForEachByte(bytes,
                [&](int i) { blended[i] = static_cast<std::uint16_t>(first[i] * weight1 + second[i] * weight2); });
}

// out = left * leftWeight + right * rightWeight, rounded, the weights scaled as kShareBits says.
void BlendColumns(const std::uint16_t* __restrict left, const std::uint16_t* __restrict right,
                  const std::uint16_t* __restrict leftWeights, const std::uint16_t* __restrict rightWeights,
                  std::uint8_t* __restrict out, int bytes)
{
    ForEachByte(bytes, [&](int i) {
        const auto leftShare = static_cast<std::uint16_t>((static_cast<std::uint32_t>(left[i]) * leftWeights[i]) >> 16);
        const auto rightShare =
            static_cast<std::uint16_t>((static_cast<std::uint32_t>(right[i]) * rightWeights[i]) >> 16);
        out[i] = static_cast<std::uint8_t>((leftShare + rightShare + (1 << (kShareBits - 1))) >> kShareBits);
    });
}

}  // namespace

void Decimate(ConstPixelRows source, PixelRows destination, Region region, int xDst, int xSrc, int yDst, int ySrc)
{
    region = Clip(region, source.width, source.height);
    const Region full = DecimatedRegion(region, xDst, xSrc, yDst, ySrc);
    const Region target = Clip(full, destination.width, destination.height);
    if (region.width == 0 || region.height == 0 || target.width == 0 || target.height == 0) return;

    const std::vector<Tap> columns = Taps(target.width, region.width, xDst, xSrc);
    const std::vector<Tap> rows = Taps(target.height, region.height, yDst, ySrc);
    const int bytes = region.width * kBytesPerPixel;
    const auto targetBytes = static_cast<std::size_t>(target.width) * kBytesPerPixel;
    // The column weights of every destination byte, scaled for BlendColumns.
    std::vector<std::uint16_t> leftWeights(targetBytes), rightWeights(targetBytes);
    for (std::size_t i = 0; i < targetBytes; ++i) {
        const int weight = columns[i / kBytesPerPixel].weight;
        rightWeights[i] = static_cast<std::uint16_t>(weight << kShareBits);
        leftWeights[i] = static_cast<std::uint16_t>((kWeightOne - weight) << kShareBits);
    }
    std::vector<std::uint16_t> blended(static_cast<std::size_t>(bytes));
    std::vector<std::uint16_t> left(targetBytes), right(targetBytes);
    for (int y = 0; y < target.height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        BlendRows(source.Row(row.first), source.Row(row.second), row.weight, blended.data(), bytes);
        // The two neighbours of every destination pixel side by side, then one plain blend.
        for (std::size_t x = 0; x < columns.size(); ++x) {
            std::memcpy(&left[x * kBytesPerPixel],
                        &blended[static_cast<std::size_t>(columns[x].first) * kBytesPerPixel],
                        kBytesPerPixel * sizeof(std::uint16_t));
            std::memcpy(&right[x * kBytesPerPixel],
                        &blended[static_cast<std::size_t>(columns[x].second) * kBytesPerPixel],
                        kBytesPerPixel * sizeof(std::uint16_t));
        }
        BlendColumns(left.data(), right.data(), leftWeights.data(), rightWeights.data(), destination.Row(y),
                     static_cast<int>(targetBytes));
    }
}

}  // namespace kernels
