// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/Graphic.h"
#include "imaging/PictureKind.h"

#include <functional>
#include <memory>
#include <string>

// Loads a picture file into the graphic class registered for its extension. BMP ("bmp", TBitmap),
// PNG ("png", TPngGraphic), WebP ("webp", TWebpGraphic) and HEIF ("heic", "heif", "avif",
// THeifGraphic) are registered before the first use.
class TPicture {
public:
    using GraphicFactory = std::function<std::unique_ptr<TGraphic>()>;

    // Extension without the dot, compared without regard to letter case; a later registration of
    // the same extension replaces the earlier one.
    static void RegisterFileFormat(const std::string& extension, const std::string& description,
                                   GraphicFactory factory);
    // The description registered for the extension, or "" when none is.
    static std::string FileFormatDescription(const std::string& extension);

    TPicture() = default;
    TPicture(TPicture&&) noexcept = default;
    TPicture& operator=(TPicture&&) noexcept = default;

    // Picks the graphic class by the file's extension and loads the file into a new graphic of
    // it; a picture file whose content is a kind read here other than its name says (a PNG saved
    // as ".bmp") goes to the class of its content. An unknown extension throws Exception("Unknown picture file
    // extension (.<ext>)"); a failed load throws the graphic's error and keeps the picture held before.
    void LoadFromFile(const std::string& fileName);
    // The same for a file whose kind its caller has told already (picturekind::OfFile), so that
    // the file is not looked into again: a PNG, BMP, WebP or HEIF goes to the class of that kind;
    // a JPEG or None to the class of its name, there being no graphic class of JPEG here.
    void LoadFromFile(const std::string& fileName, picturekind::Kind kind);

    // The graphic held, or nullptr before the first successful load.
    const TGraphic* Graphic() const { return graphic_.get(); }
    int Width() const;
    int Height() const;

    // The bitmap of a TBitmap graphic; throws Exception("The picture is not a bitmap") otherwise.
    const QImage& Bitmap() const;

private:
    std::unique_ptr<TGraphic> graphic_;
};
