// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/Annotation.h"

#include "platform/Paths.h"
#include "show/DateTaken.h"
#include "slides/SlideList.h"
#include "slides/SlideListFormat.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>

namespace {

constexpr size_t AnnotationReach = 999;  // characters after the path's ";" that are read

// Splits off the text before the next ";"; false when there is none.
bool TakeField(std::string& rest, std::string& field)
{
    const size_t semicolon = rest.find(';');
    if (semicolon == std::string::npos) return false;
    field = slidelist::TrimBlanks(rest.substr(0, semicolon));
    rest = slidelist::TrimBlanks(rest.substr(semicolon + 1));
    return true;
}

// The UI font at a fixed pixel size, so the text does not grow with the resolution a picture file
// declares for itself.
QFont AnnotationFont()
{
    QFont font = QGuiApplication::font();
    if (font.pixelSize() <= 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
        font.setPixelSize(qMax(1, qRound(font.pointSizeF() * dpi / 72.0)));
    }
    return font;
}

QString FieldText(const std::string& field)
{
    return paths::ToDisplay(field);
}

// The fields as written, the date not yet read; false for fewer than six ";".
bool SplitTail(const std::string& slideEntry, AnnotationFields& written)
{
    const size_t semicolon = slideEntry.find(';');
    if (semicolon == std::string::npos) return false;
    std::string rest = slidelist::TrimBlanks(slideEntry.substr(semicolon + 1, AnnotationReach));
    AnnotationFields read;
    if (!TakeField(rest, read.dateTaken) || !TakeField(rest, read.exposureTime) || !TakeField(rest, read.aperture) ||
        !TakeField(rest, read.fourth) || !TakeField(rest, read.fifth))
        return false;
    read.focalLength = rest;  // the rest, further ";" included
    written = read;
    return true;
}

// Only the date is interpreted; fields whose first one is no date are no camera data.
bool ReadDate(AnnotationFields& fields, const QLocale& locale)
{
    const auto taken = ReformatDateTaken(FieldText(fields.dateTaken), locale, QDate::currentDate());
    if (!taken) return false;
    fields.dateTaken = *taken;
    return true;
}

}  // namespace

bool ParseAnnotation(const std::string& slideEntry, AnnotationFields& fields, const QLocale& locale)
{
    AnnotationFields read;
    if (!SplitTail(slideEntry, read) || !ReadDate(read, locale)) return false;
    fields = read;
    return true;
}

namespace {

// Where the camera data to show comes from.
enum class CameraData { None, Entry, Picture };

// The entry's camera data with the picture's (camera, when given) standing in for its empty
// fields, else the picture's alone.
CameraData CameraDataOf(const std::string& slideEntry, const ExifFields* camera, AnnotationFields& fields,
                        const QLocale& locale)
{
    AnnotationFields read;
    if (ParseAnnotation(slideEntry, read, locale)) {
        if (camera) {
            const auto fill = [](std::string& field, const std::string& fromPicture) {
                if (field.empty()) field = fromPicture;
            };
            fill(read.exposureTime, camera->exposureTime);
            fill(read.aperture, camera->aperture);
            fill(read.focalLength, camera->focalLength35);
        }
        fields = read;
        return CameraData::Entry;
    }
    if (!camera) return CameraData::None;
    read = {camera->dateTaken, camera->exposureTime, camera->aperture, {}, {}, camera->focalLength35};
    if (!ReadDate(read, locale)) return CameraData::None;
    fields = read;
    return CameraData::Picture;
}

// "Exposure: 1/250s at f8  50 mm (equiv)". The entry's own camera data keeps every label whatever
// its fields hold, as lists have always been shown. The picture's leaves out the words of a value
// it does not give ("Exposure: 0.5s at f8"), and without any of them there is no line.
std::optional<QString> ExposureLine(const AnnotationFields& fields, CameraData source)
{
    const QString exposure = FieldText(fields.exposureTime);
    const QString aperture = FieldText(fields.aperture);
    const QString focalLength = FieldText(fields.focalLength);
    if (source == CameraData::Entry)
        return QStringLiteral("Exposure: ") + exposure + QStringLiteral("s at f") + aperture + QStringLiteral("  ") +
               focalLength + QStringLiteral(" mm (equiv)");
    QString words;
    if (!exposure.isEmpty()) words = exposure + QStringLiteral("s");
    if (!aperture.isEmpty()) words += (words.isEmpty() ? QStringLiteral("f") : QStringLiteral(" at f")) + aperture;
    if (!focalLength.isEmpty())
        words += (words.isEmpty() ? QString() : QStringLiteral("  ")) + focalLength + QStringLiteral(" mm (equiv)");
    if (words.isEmpty()) return std::nullopt;
    return QStringLiteral("Exposure: ") + words;
}

}  // namespace

bool ParseAnnotation(const std::string& slideEntry, const ExifFields& camera, AnnotationFields& fields,
                     const QLocale& locale)
{
    return CameraDataOf(slideEntry, &camera, fields, locale) != CameraData::None;
}

std::optional<QDateTime> DateTakenOf(const std::string& slideEntry, const ExifFields* camera, const QLocale& locale)
{
    AnnotationFields written;
    const QDate today = QDate::currentDate();
    if (SplitTail(slideEntry, written))
        if (auto taken = ReadDateTaken(FieldText(written.dateTaken), locale, today)) return taken;
    if (!camera) return std::nullopt;
    return ReadDateTaken(QString::fromStdString(camera->dateTaken), locale, today);
}

QStringList AnnotationLines(const std::string& slideEntry, const ExifFields* camera, const QLocale& locale)
{
    QStringList lines{QStringLiteral("Filename:  ") + paths::ToDisplay(ExtractSlidePath(slideEntry))};
    AnnotationFields fields;
    const CameraData source = CameraDataOf(slideEntry, camera, fields, locale);
    if (source == CameraData::None) return lines;
    lines.append(QStringLiteral("Taken:     ") + FieldText(fields.dateTaken));
    if (const std::optional<QString> exposure = ExposureLine(fields, source)) lines.append(*exposure);
    return lines;
}

void DrawOutlinedText(QPainter& painter, qreal x, qreal y, const QString& text)
{
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    const qreal baseline = painter.fontMetrics().ascent();
    painter.setPen(QColor(32, 32, 32));
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) painter.drawText(QPointF(x + dx, y + dy + baseline), text);
    painter.setPen(QColor(224, 224, 224));
    painter.drawText(QPointF(x, y + baseline), text);
}

void DrawAnnotation(QImage& bitmap, const std::string& slideEntry)
{
    DrawAnnotation(bitmap, slideEntry, QLocale::system());
}

void DrawAnnotation(QImage& bitmap, const std::string& slideEntry, const QLocale& locale)
{
    DrawAnnotation(bitmap, slideEntry, nullptr, locale);
}

void DrawAnnotation(QImage& bitmap, const std::string& slideEntry, const ExifFields* camera, const QLocale& locale)
{
    if (bitmap.isNull()) return;
    if (bitmap.format() == QImage::Format_Indexed8 || bitmap.format() == QImage::Format_Mono ||
        bitmap.format() == QImage::Format_MonoLSB)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);

    // A picture that carries a pixel ratio is drawn on in logical pixels: the text keeps its size
    // on screen and gets the picture's full resolution.
    const QFont font = AnnotationFont();
    const int lineHeight = QFontMetrics(font).height();
    const qreal bottom = bitmap.height() / bitmap.devicePixelRatio() - 1;

    QPainter painter(&bitmap);
    painter.setFont(font);
    const QStringList lines = AnnotationLines(slideEntry, camera, locale);
    for (qsizetype i = 0; i < lines.size(); ++i)
        DrawOutlinedText(painter, 1, bottom - qreal(i + 1) * lineHeight, lines[i]);
}
