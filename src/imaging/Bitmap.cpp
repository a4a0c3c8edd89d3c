#include "imaging/Bitmap.h"

#include "platform/Exception.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

namespace {

QString FileNameText(const std::string& fileName)
{
    return QFile::decodeName(QByteArray::fromStdString(fileName));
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
