// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/Graphic.h"

#include <cstdio>
#include <string>

class TPngImage;

// The PNG picture: reads a whole file through libpng and draws it at its own size, blending
// pixels with transparency over what the canvas shows. It cannot be resized, streamed or put on
// the clipboard.
class TPngGraphic : public TGraphic {
public:
    TPngGraphic() = default;
    ~TPngGraphic() override;
    const char* ClassName() const override { return "TPngGraphic"; }

    // Another TPngGraphic: shares its image. Anything else is refused.
    void Assign(const TGraphic& source) override;
    // Draws at rect's top-left corner at the picture's own size; rect's size is not used. Throws
    // std::bad_alloc when there is no memory for the copy it blends in.
    void Draw(QImage& canvas, const QRect& rect) const override;
    bool Empty() const override { return image_ == nullptr; }
    // 0 before a successful load.
    int Width() const override;
    int Height() const override;

    // Throws Exception("Error Opening File <name>!") when the file cannot be opened,
    // Exception("Error Reading File!") when it is no readable PNG, and
    // Exception("Picture too large to load (<w> x <h> pixels)") beyond the pixel limit.
    // After a failed read the graphic holds an image of no pixels.
    void LoadFromFile(const std::string& fileName) override;
    // Reads PNG data from an open stream (the caller closes it); errors as for LoadFromFile.
    void LoadFromStdioStream(std::FILE* stream);
    // Writes the whole file or nothing. Throws Exception("Error Writing File!") when libpng cannot
    // encode the picture and Exception("Error Opening File <name>!") when the file cannot be written.
    void SaveToFile(const std::string& fileName) const override;

    // The decoded image, or nullptr before the first load.
    const TPngImage* Image() const { return image_; }

private:
    TPngImage* image_ = nullptr;
};
