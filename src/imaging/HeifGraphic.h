// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ScaledGraphic.h"

#include <QSize>

#include <memory>

struct heif_context;
struct heif_image_handle;

// A HEIF picture over libheif: HEIC (HEVC inside) and AVIF (AV1 inside). The primary picture is
// shown, turned and mirrored by the file's own transforms (its irot and imir boxes) and by nothing
// else; its EXIF orientation is not applied, since phones write both. A decode that asks for no
// more than an embedded thumbnail of the primary's shape holds takes the thumbnail. Deeper samples
// (10 or 12 bits) are brought to 8. A primary picture past the pixel limit is refused as too large
// before it is decoded, and so is any picture of a file holding a canvas past it (a grid of tiles
// or an overlay whose own description claims more than the file says, see HeifCanvas.h); libheif's
// own size limit is set to refuse what could never pass it. A file whose canvases cannot be
// measured so is refused as damaged before libheif reads it.
class THeifGraphic : public TScaledGraphic {
public:
    THeifGraphic();
    ~THeifGraphic() override;
    const char* ClassName() const override { return "THeifGraphic"; }
    void LoadFromMemory(std::string data) override;
    QImage Decode(int width, int height) const override;
    std::int64_t DecodeBytes(int width, int height) const override;

private:
    // The thumbnail to decode for a width x height result, or the primary picture.
    std::shared_ptr<const heif_image_handle> SourceFor(int width, int height) const;

    // libheif reads from these bytes without a copy, so they live as long as its context.
    std::string data_;
    std::shared_ptr<heif_context> context_;
    std::shared_ptr<const heif_image_handle> primary_;
    // The largest canvas of the file's grids and overlays, which a decode may make libheif hold.
    QSize largestCanvas_;
};
