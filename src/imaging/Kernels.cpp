#include "imaging/Kernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The loops below run over the bytes of a row, four bytes a pixel, with the neighbours of a byte
// four bytes away: plain arrays the compiler turns into vector code.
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

// Calls rowKernel(above, centre, below, out) for every row of the region, the rows above the
// first and below the last being the edge rows themselves.
template <typename RowKernel>
void ForEachRowWithNeighbours(const ConstPixelRows& source, const PixelRows& destination, Region region,
                              RowKernel rowKernel)
{
    for (int y = 0; y < region.height; ++y) {
        const std::uint8_t* above = source.Row(std::max(y - 1, 0));
        const std::uint8_t* below = source.Row(std::min(y + 1, region.height - 1));
        rowKernel(above, source.Row(y), below, destination.Row(y));
    }
}

}  // namespace

void Gaussian3x3(ConstPixelRows source, PixelRows destination, Region region)
{
    region = ClipToBoth(region, source, destination);
    if (region.width == 0 || region.height == 0) return;
    const int bytes = region.width * kBytesPerPixel;
    PaddedSums sums(region.width);
    ForEachRowWithNeighbours(source, destination, region,
                             [&](const std::uint8_t* above, const std::uint8_t* centre, const std::uint8_t* below,
                                 std::uint8_t* out) {
                                 std::uint16_t* column = sums.Row();
                                 for (int i = 0; i < bytes; ++i)
                                     column[i] = static_cast<std::uint16_t>(above[i] + 2 * centre[i] + below[i]);
                                 sums.RepeatEdges(bytes);
                                 for (int i = 0; i < bytes; ++i) {
                                     const int sum = column[i - kBytesPerPixel] + 2 * column[i] +
                                                     column[i + kBytesPerPixel];
                                     out[i] = static_cast<std::uint8_t>((sum + 8) >> 4);
                                 }
                             });
}

void Sharpen3x3(ConstPixelRows source, PixelRows destination, Region region)
{
    region = ClipToBoth(region, source, destination);
    if (region.width == 0 || region.height == 0) return;
    const int bytes = region.width * kBytesPerPixel;
    PaddedSums sums(region.width);
    // 16 * centre - the eight neighbours = 17 * centre - the sum of all nine.
    ForEachRowWithNeighbours(source, destination, region,
                             [&](const std::uint8_t* above, const std::uint8_t* centre, const std::uint8_t* below,
                                 std::uint8_t* out) {
                                 std::uint16_t* column = sums.Row();
                                 for (int i = 0; i < bytes; ++i)
                                     column[i] = static_cast<std::uint16_t>(above[i] + centre[i] + below[i]);
                                 sums.RepeatEdges(bytes);
                                 for (int i = 0; i < bytes; ++i) {
                                     const int box = column[i - kBytesPerPixel] + column[i] +
                                                     column[i + kBytesPerPixel];
                                     const int value = (17 * centre[i] - box + 4) >> 3;
                                     out[i] = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
                                 }
                             });
}

void CopyRegion(ConstPixelRows source, PixelRows destination, Region region)
{
    region = ClipToBoth(region, source, destination);
    const auto bytes = static_cast<std::size_t>(region.width) * kBytesPerPixel;
    if (bytes == 0) return;
    for (int y = 0; y < region.height; ++y) std::memcpy(destination.Row(y), source.Row(y), bytes);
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

constexpr int kWeightBits = 8;
constexpr int kWeightOne = 1 << kWeightBits;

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
        taps[static_cast<std::size_t>(i)] = {clamped, std::min(clamped + 1, last), clamped == last ? 0 : static_cast<int>(weight)};
    }
    return taps;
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
    // Every destination row first blends its two source rows into 16-bit values (weights in
    // 1/256), then every pixel blends two of those.
    const int bytes = region.width * kBytesPerPixel;
    std::vector<std::uint16_t> blend(static_cast<std::size_t>(bytes));
    for (int y = 0; y < target.height; ++y) {
        const Tap& row = rows[static_cast<std::size_t>(y)];
        const std::uint8_t* first = source.Row(row.first);
        const std::uint8_t* second = source.Row(row.second);
        const auto secondWeight = static_cast<std::uint16_t>(row.weight);
        const auto firstWeight = static_cast<std::uint16_t>(kWeightOne - row.weight);
        std::uint16_t* blended = blend.data();
        for (int i = 0; i < bytes; ++i)
            blended[i] = static_cast<std::uint16_t>(first[i] * firstWeight + second[i] * secondWeight);

        std::uint8_t* out = destination.Row(y);
        for (const Tap& column : columns) {
            const std::uint16_t* left = blended + column.first * kBytesPerPixel;
            const std::uint16_t* right = blended + column.second * kBytesPerPixel;
            const auto rightWeight = static_cast<std::uint32_t>(column.weight);
            const auto leftWeight = static_cast<std::uint32_t>(kWeightOne - column.weight);
            for (int c = 0; c < kBytesPerPixel; ++c) {
                const std::uint32_t value = left[c] * leftWeight + right[c] * rightWeight;
                out[c] = static_cast<std::uint8_t>((value + (1U << (2 * kWeightBits - 1))) >> (2 * kWeightBits));
            }
            out += kBytesPerPixel;
        }
    }
}

}  // namespace kernels
