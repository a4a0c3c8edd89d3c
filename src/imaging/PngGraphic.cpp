#include "imaging/PngImage.h"

#include "imaging/PictureSize.h"
#include "platform/Exception.h"

#include <QFile>
#include <QPainter>
#include <QSaveFile>

#include <cstdlib>
#include <memory>

namespace {

using FileCloser = int (*)(std::FILE*);
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// One sample of a pixel as 8 bits; 16-bit samples are stored least significant byte first.
inline int Sample8(const unsigned char* pixel, int index, bool sixteenBits)
{
    if (!sixteenBits) return pixel[index];
    const int value = pixel[2 * index] | (pixel[2 * index + 1] << 8);
    return (value * 255 + 32767) / 65535;
}

// A' is the inverted alpha: 0 opaque, 255 fully transparent.
inline int Blend(int source, int background, int invertedAlpha)
{
    return (invertedAlpha * background + (255 - invertedAlpha) * source) / 255;
}

// Writes the picture's pixels over the background, which has the picture's size.
void BlendOnto(const TPngImage& image, QImage& background)
{
    const bool sixteenBits = image.BitDepth() == 16;
    const int sampleBytes = sixteenBits ? 2 : 1;
    const int channels = image.BytesPerPixel() / sampleBytes;
    if ((image.BitDepth() != 8 && !sixteenBits) || channels < 1 || channels > 4) return;
    const bool hasAlpha = channels == 2 || channels == 4;
    const bool grey = channels <= 2;

    for (int y = 0; y < image.Height(); ++y) {
        const unsigned char* pixel = image.Row(y);
        auto* out = reinterpret_cast<QRgb*>(background.scanLine(y));
        for (int x = 0; x < image.Width(); ++x, pixel += image.BytesPerPixel()) {
            const int red = Sample8(pixel, 0, sixteenBits);
            const int green = grey ? red : Sample8(pixel, 1, sixteenBits);
            const int blue = grey ? red : Sample8(pixel, 2, sixteenBits);
            const int invertedAlpha = hasAlpha ? Sample8(pixel, channels - 1, sixteenBits) : 0;
            if (invertedAlpha == 0) {
                out[x] = qRgb(red, green, blue);
            } else if (invertedAlpha != 255) {
                const QRgb under = out[x];
                out[x] = qRgb(Blend(red, qRed(under), invertedAlpha), Blend(green, qGreen(under), invertedAlpha),
                              Blend(blue, qBlue(under), invertedAlpha));
            }
        }
    }
}

}  // namespace

TPngGraphic::TPngGraphic()
{
    SetTransparent(true);
}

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
    BlendOnto(*image_, bitmap);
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
    QSaveFile file(QFile::decodeName(QByteArray::fromStdString(fileName)));
    if (!file.open(QIODevice::WriteOnly)) throw Exception("Error Opening File " + fileName + "!");

    // Encoded in memory first, so the file is written whole or not at all.
    char* data = nullptr;
    size_t length = 0;
    std::FILE* memory = open_memstream(&data, &length);
    if (memory == nullptr) throw Exception("Error Writing File!");
    const bool encoded = image_->WriteTo(memory);
    const bool flushed = std::fclose(memory) == 0;
    const QByteArray bytes = encoded && flushed ? QByteArray(data, static_cast<qsizetype>(length)) : QByteArray();
    std::free(data);
    if (bytes.isEmpty() || file.write(bytes) != bytes.size() || !file.commit()) throw Exception("Error Writing File!");
}
