// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>
#include <string>

class QIODevice;

// A picture that can load itself from a file and draw itself onto a canvas (a QImage, normally
// Format_RGB32). Subclasses implement what their format can do; the other slots refuse with an
// Exception naming the class, e.g. "Cannot load a TPngGraphic from a Stream".
class TGraphic {
public:
    TGraphic() = default;
    virtual ~TGraphic();
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;

    // The class name used in messages ("TPngGraphic", "TBitmap").
    virtual const char* ClassName() const = 0;

    // Takes over the source's picture. The default refuses: "Cannot assign a <source> to a <this>".
    virtual void Assign(const TGraphic& source);

    // Draws onto the canvas with the picture's top-left corner at rect's top-left corner.
    virtual void Draw(QImage& canvas, const QRect& rect) const = 0;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);

    // Paths are bytes, passed to the file system exactly as given.
    virtual void LoadFromFile(const std::string& fileName) = 0;
    virtual void SaveToFile(const std::string& fileName) const = 0;
    virtual void LoadFromStream(QIODevice& stream);
    virtual void SaveToStream(QIODevice& stream) const;
    virtual void LoadFromClipboardFormat();
    virtual void SaveToClipboardFormat() const;
};
