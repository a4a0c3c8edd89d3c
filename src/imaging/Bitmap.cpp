// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Bitmap.h"

#include "imaging/PictureSize.h"
#include "platform/Exception.h"
#include "platform/Paths.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <new>

namespace {

// Qt's readers refuse pictures above their own allocation limit (128 MB by default); our pixel
// limit is the one that counts, as it is for every other format. Set once for the process.
void RaiseReaderLimit()
{
    static const bool raised = [] {
        constexpr long long megabytes = (picturesize::MaxPixels * 4 >> 20) + 1;
        QImageReader::setAllocationLimit(static_cast<int>(megabytes));
        return true;
    }();
    (void)raised;
}

// The file opened by its path's bytes: Qt would take a path as text, which a name that is not
// valid UTF-8 does not survive.
bool OpenForReading(QFile& file, const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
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

PictureHeader ReadBitmapHeader(const std::string& fileName)
{
    QFile file;
    if (!OpenForReading(file, fileName)) throw Exception("Error Opening File " + fileName + "!");
    QImageReader reader(&file, "bmp");
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    file.seek(0);
    const QByteArray bytes = file.read(30);
    if (!size.isValid() || bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        throw Exception("Invalid bitmap file " + fileName + ": " + reader.errorString().toStdString());
    // The bit count follows the planes: at 24 in the oldest header, at 28 in every later one.
    const bool core = LittleEndian(bytes, 14, 4) == 12;
    PictureHeader header;
    header.width = size.width();
    header.height = size.height();
    header.bitsPerPixel = core || bytes.size() < 30 ? int(LittleEndian(bytes, 24, 2)) : int(LittleEndian(bytes, 28, 2));
    return header;
}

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
    picturesize::NamingMemoryFailures(fileName, [&] {
        QFile file;
        if (!OpenForReading(file, fileName)) throw Exception("Error Opening File " + fileName + "!");
        // The content must be a bitmap whatever else Qt could read.
        if (CutShort(file.peek(34), file.size()))
            throw Exception("Invalid bitmap file " + fileName + ": the file ends before its pixel data");
        QImageReader reader(&file, "bmp");
        reader.setDecideFormatFromContent(false);
        // A forged header is refused before anything is allocated.
        const QSize size = reader.size();
        if (size.isValid()) picturesize::RequireFits(size.width(), size.height());
        RaiseReaderLimit();
        QImage image = reader.read();
        if (image.isNull()) {
            // Qt reports memory running out as bad data; a picture of that size that cannot be
            // had now tells them apart.
            const QImage::Format format = reader.imageFormat();
            if (size.isValid() && format != QImage::Format_Invalid && QImage(size, format).isNull())
                throw std::bad_alloc();
            throw Exception("Invalid bitmap file " + fileName + ": " + reader.errorString().toStdString());
        }
        image_ = std::move(image);
    });
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    // Encoded in memory first; the file is then written whole or not at all.
    QBuffer buffer;
    QImageWriter writer(&buffer, "bmp");
    if (!buffer.open(QIODevice::WriteOnly) || !writer.write(image_))
        throw Exception("Error Writing File " + fileName + "!");
    try {
        paths::WriteFileAtomically(fileName, buffer.data().toStdString());
    } catch (const Exception&) {
        throw Exception("Error Writing File " + fileName + "!");
    }
}
