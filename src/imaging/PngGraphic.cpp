// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PngGraphic.h"

#include "imaging/PngImage.h"

#include "imaging/PictureSize.h"
#include "imaging/PngLibrary.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <QPainter>

#include <cstdlib>
#include <memory>
#include <new>

namespace {

using FileCloser = int (*)(std::FILE*);
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

TPngGraphic::~TPngGraphic()
{
    if (image_ != nullptr) image_->Release();
}

void TPngGraphic::Assign(const TGraphic& source)
{
    const auto* png = dynamic_cast<const TPngGraphic*>(&source);
    if (png == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    // Take the new reference first: the source may share our image.
    TPngImage* shared = png->image_ != nullptr ? png->image_->AddRef() : nullptr;
    if (image_ != nullptr) image_->Release();
    image_ = shared;
}

int TPngGraphic::Width() const
{
    return image_ != nullptr ? image_->Width() : 0;
}

int TPngGraphic::Height() const
{
    return image_ != nullptr ? image_->Height() : 0;
}

void TPngGraphic::Draw(QImage& canvas, const QRect& rect) const
{
    if (image_ == nullptr || image_->Pixels() == nullptr || canvas.isNull()) return;
    const QRect area(rect.topLeft(), QSize(image_->Width(), image_->Height()));
    // What lies outside the canvas comes out black and is clipped again when drawn back.
    QImage bitmap = canvas.copy(area).convertToFormat(QImage::Format_RGB32);
    if (bitmap.isNull()) throw std::bad_alloc();
    const pnglibrary::Layout layout = image_->Layout();
    for (int y = 0; y < image_->Height(); ++y)
        pnglibrary::BlendRowOnto(
            layout, image_->Row(y), layout.width, [](int x) { return x; }, reinterpret_cast<QRgb*>(bitmap.scanLine(y)));
    QPainter painter(&canvas);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), bitmap);
}

void TPngGraphic::LoadFromFile(const std::string& fileName)
{
    // The graphic holds an image from its first load on, even when that load fails.
    if (image_ == nullptr) image_ = new TPngImage;
    UniqueFile file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    if (!file) throw Exception("Error Opening File " + fileName + "!");
    LoadFromStdioStream(file.get());
}

void TPngGraphic::LoadFromStdioStream(std::FILE* stream)
{
    if (image_ == nullptr) image_ = new TPngImage;
    const TPngImage::ReadStatus status = image_->ReadFrom(stream);
    if (status == TPngImage::ReadStatus::Ok) return;
    const int width = image_->Width();
    const int height = image_->Height();
    // A half-read picture is never drawn: it keeps no pixels and no size.
    image_->Clear();
    if (status == TPngImage::ReadStatus::TooLarge) throw picturesize::TooLarge(width, height);
    throw Exception("Error Reading File!");
}

void TPngGraphic::SaveToFile(const std::string& fileName) const
{
    if (image_ == nullptr) return;
    // Encoded in memory first, so the file is written whole or not at all.
    char* data = nullptr;
    size_t length = 0;
    std::FILE* memory = open_memstream(&data, &length);
    if (memory == nullptr) throw Exception("Error Writing File!");
    const bool encoded = image_->WriteTo(memory);
    const bool flushed = std::fclose(memory) == 0;
    const std::unique_ptr<char, decltype(&std::free)> block(data, &std::free);
    if (!encoded || !flushed || length == 0) throw Exception("Error Writing File!");
    try {
        paths::WriteFileAtomically(fileName, std::string(data, length));
    } catch (const Exception&) {
        throw Exception("Error Opening File " + fileName + "!");
    }
}
