// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/ProgressiveCoefficients.h"

#include "imaging/HuffmanDecoder.h"
#include "imaging/Zigzag.h"

#include <array>
#include <bit>
#include <climits>

using progressivescans::File;
using progressivescans::Scan;

namespace {

// What the coefficients of 8-bit samples come to: the DC value 8 times a block's mean less 128, and
// AC values of at most 10 bits.
constexpr int SmallestDc = -1024;
constexpr int LargestDc = 1023;
constexpr int LargestAcBits = 10;

// Both arguments are expected positive: 17 by 8 gives (17 + 7) / 8 = 3.
int DivideRoundingUp(long long value, long long by)
{
    return static_cast<int>((value + by - 1) / by);
}

std::uint64_t Bit(int position)
{
    // The one is 64 bits wide so that positions up to 63 can be shifted to.
    return std::uint64_t{1} << position;
}

}  // namespace

// One scan's data decoded into the planes, as libjpeg decodes it.
class TProgressiveCoefficients::Decoder {
public:
    Decoder(TProgressiveCoefficients& owner, const Scan& scan) : owner_(owner), scan_(scan), bits_(scan.data)
    {
        // One entry per component of the scan, so that a place in the scan indexes tables_
        // directly; a component without a table (-1) still takes up an entry.
        for (const int table : scan.tables)
            tables_.push_back(table < 0 ? HuffmanDecoder() : HuffmanDecoder(owner.file_.tables[size_t(table)]));
    }

    // Picks one of four block decoders: first tells DC from AC, and high tells a first pass (0)
    // from a refinement of values already in the planes.
    bool Run()
    {
        if (scan_.first == 0) {
            if (scan_.high == 0)
                return EachBlock([this](size_t inScan, const Part&, std::int16_t* values, size_t) {
                    return FirstDc(inScan, values);
                });
            return EachBlock([this](size_t, const Part&, std::int16_t* values, size_t) { return RefineDc(values); });
        }
        if (scan_.high == 0)
            return EachBlock([this](size_t, const Part& part, std::int16_t* values, size_t block) {
                return FirstAc(*part.plane, values, part.nonZero[block]);
            });
        return EachBlock([this](size_t, const Part& part, std::int16_t* values, size_t block) {
            return RefineAc(*part.plane, values, part.nonZero[block]);
        });
    }

private:
    // A component of the scan as its loop over the blocks needs it.
    struct Part {
        const Plane* plane;
        std::int16_t* values;
        // Points at no storage for a component that keeps only its DC values; DecodeAll skips the
        // AC scans of such a component, and the DC decoders never touch it.
        std::uint64_t* nonZero;
        size_t keptCount;
        size_t wide;
        int h;  // its blocks in an MCU
        int v;
    };

    // Calls decode(place in the scan, part, the block's values, the block's number) for every
    // block in the order the scan sends them, MCU by MCU, with the restart markers between.
    template <typename Decode>
    bool EachBlock(const Decode& decode)
    {
        const File& file = owner_.file_;
        // A scan of one component sends only the blocks on the picture, without MCU padding. At
        // width 17 with h and maxH_ both 2, an interleaved scan covers 2 MCUs, or 4 blocks across,
        // while a scan of that component alone covers 3.
        const bool interleaved = scan_.components.size() > 1;
        const int first = scan_.components.front();
        const int wide = interleaved ? owner_.McusWide() : owner_.PictureBlocksWide(first);
        const int high = interleaved ? owner_.McusHigh() : owner_.PictureBlocksHigh(first);
        std::array<Part, progressivescans::MaxComponents> parts{};
        const size_t count = scan_.components.size();
        for (size_t i = 0; i < count; ++i) {
            Plane& plane = owner_.planes_[size_t(scan_.components[i])];
            const progressivescans::Component& component = file.components[size_t(scan_.components[i])];
            // The stride is the plane's own width, not the scan's, so a scan of one component
            // steps over the padding blocks at the end of each row. Its MCU is a single block,
            // whatever its sampling factors.
            parts[i] = {&plane,
                        plane.values.data(),
                        plane.nonZero.data(),
                        size_t(plane.keptCount),
                        size_t(plane.wide),
                        interleaved ? component.h : 1,
                        interleaved ? component.v : 1};
        }
        const unsigned interval = scan_.restartInterval;
        unsigned untilRestart = interval;
        int nextRestart = 0;
        for (int row = 0; row < high; ++row)
            for (int column = 0; column < wide; ++column) {
                if (interval != 0) {
                    // Tested before an MCU rather than after one, so no restart marker is expected
                    // behind the last MCU.
                    if (untilRestart == 0) {
                        if (!bits_.Restart(nextRestart)) return false;
                        nextRestart = (nextRestart + 1) & 7;
                        // Neither the DC predictions nor a run of finished blocks carries over a
                        // restart marker.
                        predictions_.fill(0);
                        endOfBands_ = 0;
                        untilRestart = interval;
                    }
                    --untilRestart;
                }
                for (size_t i = 0; i < count; ++i) {
                    const Part& part = parts[i];
                    // The top left block of this MCU. With h and v both 2 and a plane 8 blocks
                    // wide, row 1 and column 2 give 16 + 4 = 20, and the MCU's blocks are 20, 21,
                    // 28 and 29.
                    const size_t corner = size_t(row * part.v) * part.wide + size_t(column * part.h);
                    for (int y = 0; y < part.v; ++y)
                        for (int x = 0; x < part.h; ++x) {
                            const size_t block = corner + size_t(y) * part.wide + size_t(x);
                            if (!decode(i, part, part.values + block * part.keptCount, block)) return false;
                        }
                }
            }
        // The results of Take and Signed are not checked one by one above, so the bit reader has
        // the last word on the scan.
        return bits_.Whole();
    }

    // Each DC value is sent as a difference from the previous block of the same component, so the
    // prediction is kept per place in the scan.
    bool FirstDc(size_t inScan, std::int16_t* values)
    {
        const int size = tables_[inScan].Decode(bits_);
        if (size < 0) return false;
        const int difference = size == 0 ? 0 : bits_.Signed(size);
        int& prediction = predictions_[inScan];
        // libjpeg refuses a running value beyond an int.
        if ((prediction >= 0 && difference > INT_MAX - prediction) ||
            (prediction < 0 && difference < INT_MIN - prediction))
            return false;
        prediction += difference;
        // Cutting to 16 bits wraps a large value, as the class promises; the range check below
        // works on the value before wrapping.
        values[0] = static_cast<std::int16_t>(static_cast<unsigned>(prediction) << scan_.low);
        // With the low bits still to come.
        const long long least = static_cast<long long>(prediction) * (1LL << scan_.low);
        // Refinements can still add up to (1 << low) - 1. With low 1, a prediction of 511 ends at
        // 1022 or 1023 and passes, while 512 starts at 1024 and does not.
        if (least < SmallestDc || least + (1LL << scan_.low) - 1 > LargestDc) owner_.eightBit_ = false;
        return true;
    }

    bool RefineDc(std::int16_t* values)
    {
        // The OR also holds for negative values, because a DC value is shifted as two's
        // complement: -4 with bit 0 set becomes -3.
        if (bits_.Take(1) != 0) values[0] = static_cast<std::int16_t>(values[0] | (1 << scan_.low));
        return true;
    }

    // A kept coefficient's first value, whose bits below magnitude are still to come.
    void Keep(const Plane& plane, std::int16_t* values, int k, int value, int magnitude)
    {
        const int slot = plane.slot[k];
        // A coefficient that is not kept is dropped before the range check, so it has no say in
        // eightBit_.
        if (slot < 0) return;
        values[slot] = static_cast<std::int16_t>(value);
        if (magnitude > LargestAcBits) owner_.eightBit_ = false;
    }

    bool FirstAc(const Plane& plane, std::int16_t* values, std::uint64_t& nonZero)
    {
        // An earlier block's end-of-band run covers this one, which has no bits of its own in a
        // first pass.
        if (endOfBands_ > 0) {
            --endOfBands_;
            return true;
        }
        for (int k = scan_.first; k <= scan_.last; ++k) {
            const int symbol = tables_[0].Decode(bits_);
            if (symbol < 0) return false;
            const int run = symbol >> 4;
            const int size = symbol & 15;
            if (size != 0) {
                // Skips the zeros before the value: at k = 1, symbol 0x32 has run 3 and size 2, so
                // the value belongs to k = 4.
                k += run;
                // libjpeg would write past the band.
                if (k > scan_.last) return false;
                const auto value = static_cast<std::int16_t>(static_cast<unsigned>(bits_.Signed(size)) << scan_.low);
                // Recorded even when the coefficient is not kept, since later scans send a
                // correction bit for it. The value can wrap to zero: 8 shifted by 13 is 65536,
                // which leaves 0 in 16 bits.
                if (value != 0) nonZero |= Bit(k);
                Keep(plane, values, k, value, size + scan_.low);
            } else if (run == 15) {
                // The loop's own increment makes the sixteenth step.
                k += 15;  // sixteen zeros, perhaps to the band's end
            } else {
                // The number of blocks still to skip after this one, hence the minus one. Run 2
                // with extra bits 3 ends the band for 4 + 3 = 7 blocks, this one included, and
                // stores 6.
                endOfBands_ = (1 << run) - 1 + (run != 0 ? bits_.Take(run) : 0);
                break;
            }
        }
        return true;
    }

    // A correction bit for a coefficient already sent: its next lower bit.
    void Refine(const Plane& plane, std::int16_t* values, int k)
    {
        // The bit is taken before the slot is looked up; skipping it for a coefficient that is not
        // kept would put the rest of the scan out of step.
        if (bits_.Take(1) == 0) return;
        const int slot = plane.slot[k];
        if (slot < 0) return;
        const int value = values[slot];
        const int step = 1 << scan_.low;
        // AC refinement moves away from zero, unlike the OR for DC: with step 1, 6 becomes 7 and
        // -4 becomes -5.
        if ((value & step) == 0) values[slot] = static_cast<std::int16_t>(value >= 0 ? value + step : value - step);
    }

    // Correction bits for coefficients already non-zero are mixed in with the codes for new ones,
    // so nonZero must be exact for all 64 positions, kept or not.
    bool RefineAc(const Plane& plane, std::int16_t* values, std::uint64_t& nonZero)
    {
        // Declared outside the loop because, after an end-of-band code, the refining at the end
        // goes on from where the loop stopped.
        int k = scan_.first;
        if (endOfBands_ == 0) {
            for (; k <= scan_.last; ++k) {
                const int symbol = tables_[0].Decode(bits_);
                if (symbol < 0) return false;
                int run = symbol >> 4;
                const int size = symbol & 15;
                int value = 0;
                if (size != 0) {
                    // libjpeg only warns about any other size.
                    if (size != 1) return false;
                    // The sign bit comes before the correction bits of the run, so it has to be
                    // read here, ahead of the loop below.
                    value = bits_.Take(1) != 0 ? 1 << scan_.low : -(1 << scan_.low);
                } else if (run != 15) {
                    // No minus one here, unlike in FirstAc: this block still goes through the
                    // refining below, which counts it off.
                    endOfBands_ = (1 << run) + (run != 0 ? bits_.Take(run) : 0);
                    break;
                }
                // Past the coefficients already sent, refining each, to the run's zero.
                for (; k <= scan_.last; ++k) {
                    // Only zeros use up the run. From k = 1 with run 1 and k = 2 already non-zero,
                    // k = 1 lowers run to 0, k = 2 is refined, and k = 3 ends the search as the
                    // new coefficient's place.
                    if ((nonZero & Bit(k)) != 0)
                        Refine(plane, values, k);
                    else if (--run < 0)
                        break;
                }
                if (value != 0) {
                    // The band ran out before a zero was found for the new value.
                    if (k > scan_.last) return false;
                    nonZero |= Bit(k);
                    Keep(plane, values, k, value, scan_.low + 1);
                }
            }
        }
        if (endOfBands_ > 0) {
            for (; k <= scan_.last; ++k)
                if ((nonZero & Bit(k)) != 0) Refine(plane, values, k);
            --endOfBands_;
        }
        return true;
    }

    // The planes are written through this reference, and eightBit_ is only ever cleared, so it
    // sums up all the scans.
    TProgressiveCoefficients& owner_;
    const Scan& scan_;
    ScanBits bits_;
    std::vector<HuffmanDecoder> tables_;
    std::array<int, progressivescans::MaxComponents> predictions_{};
    // Blocks still covered by the last end-of-band code; in a refinement they still carry
    // correction bits.
    int endOfBands_ = 0;
};

// Keeps a reference to file, which must outlive this object; kept needs an entry for each
// component.
TProgressiveCoefficients::TProgressiveCoefficients(const File& file, const std::vector<Positions>& kept) : file_(file)
{
    // The largest factors must be known before the loop below, whose block counts divide by them.
    for (const progressivescans::Component& component : file.components) {
        maxH_ = std::max(maxH_, component.h);
        maxV_ = std::max(maxV_, component.v);
    }
    const bool several = file.components.size() > 1;
    planes_.resize(file.components.size());
    for (size_t c = 0; c < planes_.size(); ++c) {
        Plane& plane = planes_[c];
        const progressivescans::Component& component = file.components[c];
        const int inComponent = static_cast<int>(c);
        // Interleaved scans also write the padding blocks of MCUs that reach past the picture, so
        // the plane has to hold them.
        plane.wide = several ? McusWide() * component.h : PictureBlocksWide(inComponent);
        plane.high = several ? McusHigh() * component.v : PictureBlocksHigh(inComponent);
        plane.kept = kept[c] | 1;
        plane.keptCount = 0;
        // Slots are handed out in zigzag order, while kept is in natural order. Keeping positions
        // 0 and 8 gives slot 0 to k = 0, -1 to k = 1 and slot 1 to k = 2.
        for (int k = 0; k < progressivescans::Coefficients; ++k)
            plane.slot[k] =
                (plane.kept & Bit(zigzag::Natural[k])) != 0 ? static_cast<std::int8_t>(plane.keptCount++) : -1;
        const auto blocks = static_cast<size_t>(plane.wide) * size_t(plane.high);
        // Everything starts at zero, because the scans store only the AC values that they send.
        plane.values.assign(blocks * size_t(plane.keptCount), 0);
        if (plane.kept != 1) plane.nonZero.assign(blocks, 0);
    }
}

int TProgressiveCoefficients::PictureBlocksWide(int component) const
{
    return DivideRoundingUp(static_cast<long long>(file_.width) * file_.components[size_t(component)].h, 8LL * maxH_);
}

int TProgressiveCoefficients::PictureBlocksHigh(int component) const
{
    return DivideRoundingUp(static_cast<long long>(file_.height) * file_.components[size_t(component)].v, 8LL * maxV_);
}

int TProgressiveCoefficients::McusWide() const
{
    return DivideRoundingUp(file_.width, 8LL * maxH_);
}

int TProgressiveCoefficients::McusHigh() const
{
    return DivideRoundingUp(file_.height, 8LL * maxV_);
}

bool TProgressiveCoefficients::DecodeAll()
{
    for (const Scan& scan : file_.scans) {
        // A component that keeps only its DC values needs none of its AC scans.
        if (scan.first > 0 && planes_[size_t(scan.components.front())].kept == 1) continue;
        // A new decoder for each scan starts with zero predictions and no run. Scans go in file
        // order, as refinements build on earlier ones; after a failure the planes are left partly
        // decoded.
        if (!Decoder(*this, scan).Run()) return false;
    }
    return true;
}

std::int64_t TProgressiveCoefficients::Bytes(std::int64_t blocks, Positions kept)
{
    // Mirrors what the constructor allocates and has to change with it: three kept coefficients
    // take 3 * 2 + 8 = 14 bytes a block, the DC value alone 2.
    kept |= 1;
    const std::int64_t perBlock = std::popcount(kept) * std::int64_t(sizeof(std::int16_t)) +
                                  (kept != 1 ? std::int64_t(sizeof(std::uint64_t)) : 0);
    return blocks * perBlock;
}
