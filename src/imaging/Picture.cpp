// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Picture.h"

#include "imaging/Bitmap.h"
#include "imaging/HeifGraphic.h"
#include "imaging/PngGraphic.h"
#include "imaging/WebpGraphic.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <map>

namespace {

// Keeps a table from file extension to description and graphic factory, and loads files through
// it. LoadFromFile looks at the content first and falls back on the name's extension, then has the
// factory found make a graphic that reads the file. Registration and lookup share the one table,
// whose keys are lower case, so both convert the extension before using it.
struct FileFormat {
    std::string description;
    TPicture::GraphicFactory factory;
};

template <typename Graphic>
std::unique_ptr<TGraphic> Make()
{
    return std::make_unique<Graphic>();
}

// The registered formats by lower-case extension. The built-in ones are registered by the first
// use, so no static initialiser has to survive the linking of a static library.
std::map<std::string, FileFormat>& Formats()
{
    static std::map<std::string, FileFormat> formats{
        {"bmp", {"Bitmaps", Make<TBitmap>}},
        {"png", {"Portable Network Graphics", Make<TPngGraphic>}},
        {"webp", {"WebP pictures", Make<TWebpGraphic>}},
        {"heic", {"HEIF pictures", Make<THeifGraphic>}},
        {"heif", {"HEIF pictures", Make<THeifGraphic>}},
        {"avif", {"AVIF pictures", Make<THeifGraphic>}},
    };
    return formats;
}

// The extension whose class reads pictures of the kind, for a file whose content is that kind
// whatever its name says.
std::string ExtensionOf(picturekind::Kind kind)
{
    switch (kind) {
        case picturekind::Kind::Png:
            return "png";
        case picturekind::Kind::Bmp:
            return "bmp";
        case picturekind::Kind::Webp:
            return "webp";
        case picturekind::Kind::Heif:
            return "heic";
        case picturekind::Kind::Jpeg:
        case picturekind::Kind::None:
            break;
    }
    return {};
}

}  // namespace

void TPicture::RegisterFileFormat(const std::string& extension, const std::string& description, GraphicFactory factory)
{
    // Replacing an entry such as "png" also changes which class loads files recognised by their
    // content, since those go through the same key.
    Formats()[paths::ToLower(extension)] = {description, std::move(factory)};
}

std::string TPicture::FileFormatDescription(const std::string& extension)
{
    const auto found = Formats().find(paths::ToLower(extension));
    return found != Formats().end() ? found->second.description : std::string();
}

void TPicture::LoadFromFile(const std::string& fileName)
{
    LoadFromFile(fileName, picturekind::OfFile(fileName));
}

void TPicture::LoadFromFile(const std::string& fileName, picturekind::Kind kind)
{
    const std::string dotted = paths::ExtractFileExt(fileName);
    const std::string extension = dotted.empty() ? dotted : dotted.substr(1);
    const std::string byContent = ExtensionOf(kind);
    const auto found = Formats().find(byContent.empty() ? paths::ToLower(extension) : byContent);
    if (found == Formats().end()) throw Exception("Unknown picture file extension (." + extension + ")");
    std::unique_ptr<TGraphic> graphic = found->second.factory();
    graphic->LoadFromFile(fileName);
    graphic_ = std::move(graphic);
}

int TPicture::Width() const
{
    return graphic_ ? graphic_->Width() : 0;
}

int TPicture::Height() const
{
    return graphic_ ? graphic_->Height() : 0;
}

const QImage& TPicture::Bitmap() const
{
    // The cast gives null both when nothing is loaded and when the graphic is of another class, so
    // both cases throw.
    const auto* bitmap = dynamic_cast<const TBitmap*>(graphic_.get());
    if (bitmap == nullptr) throw Exception("The picture is not a bitmap");
    return bitmap->Image();
}
