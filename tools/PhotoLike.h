// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Pictures for timing the imaging code when no photographs are at hand. Used by glimora-bench and
// the imaging benchmarks alike, so it lives in this header only.
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace photolike {

// A deterministic picture with a photograph's make-up: light falling smoothly across the frame,
// a warped mid-sized texture and fine sensor-like noise, so that its JPEG at quality 90 takes
// about as many bits per pixel as a camera's and decodes as slowly.
inline QImage Picture(int width, int height, unsigned seed)
{
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    constexpr double pi = 3.14159265358979323846;
    const double phase = seed * 0.7;
    // Smooth light: per channel, one slow wave across plus one down.
    std::vector<int> across[3], down[3];
    for (int c = 0; c < 3; ++c) {
        across[c].resize(static_cast<std::size_t>(width));
        down[c].resize(static_cast<std::size_t>(height));
        for (int x = 0; x < width; ++x)
            across[c][static_cast<std::size_t>(x)] =
                static_cast<int>(55 * std::sin(2 * pi * x / width * (0.8 + 0.3 * c) + phase + c));
        for (int y = 0; y < height; ++y)
            down[c][static_cast<std::size_t>(y)] =
                static_cast<int>(45 * std::cos(2 * pi * y / height * (1.1 - 0.2 * c) + phase * 1.3));
    }
    // Texture: a wave of about 40 pixels whose phase wanders with the row, times one down that
    // wanders with the column; both as tables with an offset per row or column.
    const int wander = 64;
    std::vector<int> waveAcross(static_cast<std::size_t>(width + wander)),
        waveDown(static_cast<std::size_t>(height + wander));
    for (std::size_t i = 0; i < waveAcross.size(); ++i)
        waveAcross[i] = static_cast<int>(40 * std::sin(i * 0.157 + phase));
    for (std::size_t i = 0; i < waveDown.size(); ++i) waveDown[i] = static_cast<int>(40 * std::sin(i * 0.131 + phase));
    std::vector<int> rowOffset(static_cast<std::size_t>(height)), columnOffset(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y)
        rowOffset[static_cast<std::size_t>(y)] =
            static_cast<int>((wander - 1) / 2.0 * (1 + std::sin(y * 0.011 + phase)));
    for (int x = 0; x < width; ++x)
        columnOffset[static_cast<std::size_t>(x)] = static_cast<int>((wander - 1) / 2.0 * (1 + std::sin(x * 0.009)));

    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        std::uint32_t noise = 0x9E3779B9u * (static_cast<std::uint32_t>(y) + 1) ^ (seed * 0x85EBCA6Bu);
        const int* wave = waveAcross.data() + rowOffset[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int texture =
                wave[x] * waveDown[static_cast<std::size_t>(y + columnOffset[static_cast<std::size_t>(x)])] / 40;
            const int grain = static_cast<int>(noise & 31) - 16;
            std::uint32_t pixel = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                const int chroma = static_cast<int>((noise >> (8 + 4 * c)) & 3) - 1;
                const int value = 128 + across[c][static_cast<std::size_t>(x)] + down[c][static_cast<std::size_t>(y)] +
                                  texture + grain + chroma;
                pixel |= static_cast<std::uint32_t>(std::clamp(value, 0, 255)) << (8 * c);
            }
            row[x] = pixel;
        }
    }
    return image;
}

}  // namespace photolike
