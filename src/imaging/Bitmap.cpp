#include "imaging/Bitmap.h"

#include "platform/Exception.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

#include <cstdlib>

namespace {

QString FileNameText(const std::string& fileName)
{
    return QFile::decodeName(QByteArray::fromStdString(fileName));
}

quint32 LittleEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// Qt fills the rows that a cut-off file lacks instead of failing. Uncompressed pixel data has a
// known length, so a file too short for it is refused; compressed data is left to the reader.
bool CutShort(const QByteArray& header, qint64 fileSize)
{
    if (header.size() < 26) return false;
    const quint32 offset = LittleEndian(header, 10, 4);
    const quint32 headerSize = LittleEndian(header, 14, 4);
    qint64 width = 0, height = 0, bitCount = 0;
    if (headerSize == 12) {
        width = LittleEndian(header, 18, 2);
        height = LittleEndian(header, 20, 2);
        bitCount = LittleEndian(header, 24, 2);
    } else if (headerSize >= 40 && header.size() >= 34) {
        const quint32 compression = LittleEndian(header, 30, 4);
        if (compression != 0 && compression != 3) return false;
        width = qint32(LittleEndian(header, 18, 4));
        height = qint32(LittleEndian(header, 22, 4));
        bitCount = LittleEndian(header, 28, 2);
    } else {
        return false;
    }
    const qint64 stride = (std::abs(width) * bitCount + 31) / 32 * 4;
    return fileSize < qint64(offset) + stride * std::abs(height);
}

}  // namespace

void TBitmap::Assign(const TGraphic& source)
{
    const auto* bitmap = dynamic_cast<const TBitmap*>(&source);
    if (bitmap == nullptr) {
        TGraphic::Assign(source);
        return;
    }
    image_ = bitmap->image_;
}

void TBitmap::Draw(QImage& canvas, const QRect& rect) const
{
    if (image_.isNull() || canvas.isNull()) return;
    QPainter painter(&canvas);
    painter.drawImage(rect, image_);
}

void TBitmap::LoadFromFile(const std::string& fileName)
{
    QFile file(FileNameText(fileName));
    if (!file.open(QIODevice::ReadOnly)) throw Exception("Error Opening File " + fileName + "!");
    // The content must be a bitmap whatever else Qt could read; Qt's allocation limit keeps a
    // forged header from taking all memory.
    if (CutShort(file.peek(34), file.size()))
        throw Exception("Invalid bitmap file " + fileName + ": the file ends before its pixel data");
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull()) throw Exception("Invalid bitmap file " + fileName + ": " + reader.errorString().toStdString());
    image_ = std::move(image);
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    QSaveFile file(FileNameText(fileName));
    QImageWriter writer(&file, "bmp");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image_) || !file.commit())
        throw Exception("Error Writing File " + fileName + "!");
}
