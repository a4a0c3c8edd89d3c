// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/PropertiesText.h"

namespace properties {

QString SizeText(int64_t bytes, const QLocale& locale)
{
    const QString exact = locale.toString(static_cast<qlonglong>(bytes)) + QStringLiteral(" bytes");
    constexpr int64_t Kilo = 1024, Mega = 1024 * 1024;
    if (bytes > Mega) return QStringLiteral("%1 MB (%2)").arg(bytes / Mega).arg(exact);
    if (bytes > Kilo) return QStringLiteral("%1 KB (%2)").arg(bytes / Kilo).arg(exact);
    return exact;
}

QString ModifiedText(const QDateTime& time, const QLocale& locale)
{
    // One format for both, so the time zone the long time may name is the time's own.
    return locale.toString(
        time, locale.dateFormat(QLocale::LongFormat) + QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat));
}

int DisplayBits(int screenDepth)
{
    switch (screenDepth) {
        case 8:
        case 15:
        case 16:
        case 24:
        case 32:
            return screenDepth;
        default:
            return 0;
    }
}

int JpegOutputBits(int screenDepthAtStart)
{
    return screenDepthAtStart <= 8 ? 8 : 24;
}

int64_t ImageBytes(int64_t width, int64_t height, int bits)
{
    return width * height * bits / 8;
}

QString CompressionText(int64_t imageBytes, int64_t fileBytes, const QLocale& locale)
{
    if (fileBytes <= 0) return {};
    const double ratio = static_cast<double>(imageBytes) / static_cast<double>(fileBytes);
    return locale.toString(ratio, 'f', 2) + QStringLiteral(":1");
}

QString TakenText(const std::string& cameraDate, const QLocale& locale)
{
    const QDateTime taken =
        QDateTime::fromString(QString::fromStdString(cameraDate), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    if (!taken.isValid()) return {};
    return locale.toString(taken.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(taken.time(), QLocale::ShortFormat);
}

QString CameraText(const std::string& make, const std::string& model)
{
    const QString maker = QString::fromStdString(make);
    const QString name = QString::fromStdString(model);
    if (maker.isEmpty() || name.startsWith(maker, Qt::CaseInsensitive)) return name;
    if (name.isEmpty()) return maker;
    return maker + QLatin1Char(' ') + name;
}

QString ExposureText(const std::string& seconds)
{
    return seconds.empty() ? QString() : QString::fromStdString(seconds) + QStringLiteral(" s");
}

QString ApertureText(const std::string& fNumber)
{
    return fNumber.empty() ? QString() : QStringLiteral("f/") + QString::fromStdString(fNumber);
}

QString FocalLengthText(const std::string& focalLength, const std::string& focalLength35)
{
    const QString own = focalLength.empty() ? QString() : QString::fromStdString(focalLength) + QStringLiteral(" mm");
    if (focalLength35.empty()) return own;
    const QString equivalent = QString::fromStdString(focalLength35) + QStringLiteral(" mm in 35 mm film");
    return own.isEmpty() ? equivalent : own + QStringLiteral(" (") + equivalent + QLatin1Char(')');
}

QString OrientationText(int orientation)
{
    switch (orientation) {
        case 2:
            return QStringLiteral("Mirrored left to right");
        case 3:
            return QStringLiteral("Turned 180°");
        case 4:
            return QStringLiteral("Mirrored top to bottom");
        case 5:
            return QStringLiteral("Mirrored, turned 90° anticlockwise");
        case 6:
            return QStringLiteral("Turned 90° clockwise");
        case 7:
            return QStringLiteral("Mirrored, turned 90° clockwise");
        case 8:
            return QStringLiteral("Turned 90° anticlockwise");
        default:
            return QStringLiteral("As stored");
    }
}

}  // namespace properties
