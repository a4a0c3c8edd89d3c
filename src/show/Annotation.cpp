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

}  // namespace

bool ParseAnnotation(const std::string& slideEntry, AnnotationFields& fields, const QLocale& locale)
{
    const size_t semicolon = slideEntry.find(';');
    if (semicolon == std::string::npos) return false;
    std::string rest = slidelist::TrimBlanks(slideEntry.substr(semicolon + 1, AnnotationReach));

    std::string dateText;
    if (!TakeField(rest, dateText)) return false;
    // Only the date is interpreted; a tail whose first field is no date has no camera data.
    const auto taken = ReformatDateTaken(FieldText(dateText), locale, QDate::currentDate());
    if (!taken) return false;

    AnnotationFields read;
    if (!TakeField(rest, read.exposureTime) || !TakeField(rest, read.aperture) || !TakeField(rest, read.fourth) ||
        !TakeField(rest, read.fifth))
        return false;
    read.dateTaken = *taken;
    read.focalLength = rest;  // the rest, further ";" included
    fields = read;
    return true;
}

QStringList AnnotationLines(const std::string& slideEntry, const QLocale& locale)
{
    QStringList lines{QStringLiteral("Filename:  ") + paths::ToDisplay(ExtractSlidePath(slideEntry))};
    AnnotationFields fields;
    if (!ParseAnnotation(slideEntry, fields, locale)) return lines;
    lines.append(QStringLiteral("Taken:     ") + FieldText(fields.dateTaken));
    lines.append(QStringLiteral("Exposure: ") + FieldText(fields.exposureTime) + QStringLiteral("s at f") +
                 FieldText(fields.aperture) + QStringLiteral("  ") + FieldText(fields.focalLength) +
                 QStringLiteral(" mm (equiv)"));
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
    const QStringList lines = AnnotationLines(slideEntry, locale);
    for (qsizetype i = 0; i < lines.size(); ++i) DrawOutlinedText(painter, 1, bottom - qreal(i + 1) * lineHeight, lines[i]);
}
