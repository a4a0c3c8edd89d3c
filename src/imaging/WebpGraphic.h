// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ScaledGraphic.h"

// A WebP picture over libwebp. A still picture is decoded by libwebp straight at the size asked
// for, averaging the pixels it reduces; an animation shows its first frame, whole. Its EXIF chunk
// comes from the demuxer. A picture or an animation's canvas past the pixel limit is refused as too
// large before any pixel is decoded, whatever size it is asked for (libwebp holds a lossless
// picture, an alpha plane and a canvas whole); an animation without a frame is refused as "No
// frame to show in <name>".
class TWebpGraphic : public TScaledGraphic {
public:
    const char* ClassName() const override { return "TWebpGraphic"; }
    void LoadFromMemory(std::string data) override;
    QImage Decode(int width, int height) const override;
    std::int64_t DecodeBytes(int width, int height) const override;

private:
    QImage DecodeStill(int width, int height) const;
    QImage DecodeFirstFrame() const;

    std::string data_;
    bool animated_ = false;
};
