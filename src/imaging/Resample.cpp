// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Resample.h"
#include "imaging/JpegEx.h"
#include "imaging/Kernels.h"
#include "imaging/Orientation.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

int HalvedSide(int side)
{
    return std::max(side / 2, 1);
}

TResamplePlan PlanResample(int decodedWidth, int decodedHeight, int fittedWidth, int fittedHeight)
{
    TResamplePlan plan;
    if (decodedWidth <= 0 || decodedHeight <= 0 || fittedWidth <= 0 || fittedHeight <= 0) return plan;
    // 64-bit products: equal to 32-bit ones for every picture the decoder accepts (2^28 pixels at
    // most), and no overflow for any other. nearbyint rounds halves to even.
    const double area = static_cast<double>(static_cast<long long>(decodedWidth) * decodedHeight);
    const double fittedArea = static_cast<double>(static_cast<long long>(fittedWidth) * fittedHeight);
    auto k = static_cast<long long>(std::nearbyint(std::sqrt(area / fittedArea)));
    plan.halvedWidth = decodedWidth;
    plan.halvedHeight = decodedHeight;
    while (k > 2) {
        ++plan.halvings;
        plan.halvedWidth = HalvedSide(plan.halvedWidth);
        plan.halvedHeight = HalvedSide(plan.halvedHeight);
        k /= 2;
    }
    plan.shift = 2LL * plan.halvedHeight > 3LL * fittedHeight ? 1 : 0;
    return plan;
}

namespace {

// The resampler's pictures are walked from the bottom row up, as the kernels' row 0.
kernels::PixelRows BottomUp(QImage& image)
{
    const auto stride = static_cast<std::ptrdiff_t>(image.bytesPerLine());
    return {image.bits() + stride * (image.height() - 1), -stride, image.width(), image.height()};
}

kernels::ConstPixelRows BottomUp(const QImage& image)
{
    const auto stride = static_cast<std::ptrdiff_t>(image.bytesPerLine());
    return {image.constBits() + stride * (image.height() - 1), -stride, image.width(), image.height()};
}

bool IsBlueGreenRedAlpha(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// A working picture; std::bad_alloc when its memory cannot be had.
QImage WorkingPicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, format);
    if (picture.isNull()) throw std::bad_alloc();
    return picture;
}

}  // namespace

void TJPEGImageEx::Resample()
{
    if (final_ || fittedWidth_ <= 0 || fittedHeight_ <= 0 || picture_.isNull()) return;
    try {
        ResampleColour();
    } catch (const std::bad_alloc&) {
        // As with a picture it cannot work on: the quick result stays, and callers do not ask again.
    }
    final_ = true;
    unturned_ = QImage();
}

void TJPEGImageEx::ResampleColour()
{
    QImage decoded = decoded_.isNull() ? Bitmap() : decoded_;
    // Only colour pictures are resampled; a grey one keeps the quick result.
    if (decoded.isNull() || (decoded.depth() != 24 && decoded.depth() != 32)) return;
    if (!IsBlueGreenRedAlpha(decoded.format())) decoded = decoded.convertToFormat(QImage::Format_RGB32);
    if (decoded.isNull()) throw std::bad_alloc();

    const int w = decoded.width();
    const int h = decoded.height();
    // The decoded picture stands as stored; the result is turned as the quick one was.
    const QSize fitted = orientation::Turned(QSize(fittedWidth_, fittedHeight_), orientation_);
    const int fittedW = fitted.width();
    const int fittedH = fitted.height();
    const TResamplePlan plan = PlanResample(w, h, fittedW, fittedH);
    const QImage::Format format = decoded.format();
    QImage result = WorkingPicture(fittedW, fittedH, format);

    if (plan.halvings == 0) {
        kernels::Decimate(BottomUp(std::as_const(decoded)), BottomUp(result), {w, h}, fittedW, w, fittedH, h);
    } else {
        // Each pass smooths the picture into `smoothed` and halves it back into `halved`; the first
        // pass reads the decoded bitmap itself, which stays as it is.
        QImage smoothed = WorkingPicture(w, h, format);
        QImage halved = WorkingPicture(HalvedSide(w), HalvedSide(h), format);
        kernels::ConstPixelRows source = BottomUp(std::as_const(decoded));
        int d = w;
        int e = h;
        for (int pass = 0; pass < plan.halvings; ++pass) {
            const int pw = d;
            const int ph = e;
            d = HalvedSide(d);
            e = HalvedSide(e);
            kernels::Gaussian3x3(source, BottomUp(smoothed), {pw, ph});
            kernels::Decimate(BottomUp(std::as_const(smoothed)), BottomUp(halved), {pw, ph}, d, pw, e, ph);
            source = BottomUp(std::as_const(halved));
        }
        // Sharpening and the final reduction work on the halved picture alone, so that none of the
        // larger picture left beside it in memory bleeds into its edges.
        // The sharpened picture is reduced where it lies; copying it back first would change nothing.
        kernels::Sharpen3x3(source, BottomUp(smoothed), {d, e});
        kernels::Decimate(BottomUp(std::as_const(smoothed)), BottomUp(result), {d, e}, fittedW, d, fittedH, e);
    }

    // Unscaled at (-s, s): with s = 1 the leftmost column and the bottom row fall outside, and the
    // quick result's top row and rightmost column stay.
    QImage& quick = orientation_ == 1 ? picture_ : unturned_;
    {
        QPainter painter(&quick);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(-plan.shift, plan.shift), result);
    }
    if (orientation_ != 1) picture_ = orientation::Turned(unturned_, orientation_);
}
