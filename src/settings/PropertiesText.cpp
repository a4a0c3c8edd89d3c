// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/PropertiesText.h"

namespace properties {

// Turns raw numbers and strings about a picture and its file into texts for display. The functions
// share no state and do not call one another; the caller passes the result of ImageBytes on to
// CompressionText. Dates and grouped numbers follow the given locale, while the words and units
// around them are fixed English.
QString SizeText(int64_t bytes, const QLocale& locale)
{
    const QString exact = locale.toString(static_cast<qlonglong>(bytes)) + QStringLiteral(" bytes");
    constexpr int64_t Kilo = 1024, Mega = 1024 * 1024;
    // Both limits are exclusive and the division drops the remainder: 1,048,576 bytes is not above
    // Mega and shows as 1024 KB, while 3,145,729 bytes shows as 3 MB.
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
        // A depth outside the list, such as 30, gives 0 and not the nearest known depth.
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
    // Multiplied first and divided last, so depths that are not whole bytes keep their fraction:
    // 15 / 8 on its own would count 1 byte a pixel. For 4000 x 3000 at 24 bits the result is
    // 36,000,000.
    return width * height * bits / 8;
}

QString CompressionText(int64_t imageBytes, int64_t fileBytes, const QLocale& locale)
{
    if (fileBytes <= 0) return {};
    // Divided as doubles to keep the decimals: 36,000,000 over 2,880,000 gives 12.5, shown with
    // two places as 12.50:1 where the locale uses a point.
    const double ratio = static_cast<double>(imageBytes) / static_cast<double>(fileBytes);
    return locale.toString(ratio, 'f', 2) + QStringLiteral(":1");
}

}  // namespace properties
