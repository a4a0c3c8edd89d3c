// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <optional>
#include <string>

// The date a picture was taken, as a slide entry writes it, rewritten for the overlay as
// "14-July-2001 at 10:22" with the locale's full month name. Read in the locale's short date format
// with an optional time, or in the camera ("2001:07:14 10:22:33") or ISO 8601 form. Nothing when
// the text is no date. A two-digit year is taken in the hundred years that begin 50 years before
// today.
std::optional<std::string> ReformatDateTaken(const QString& written, const QLocale& locale, const QDate& today);

// The same date read into a date and time, local, to order pictures by.
std::optional<QDateTime> ReadDateTaken(const QString& written, const QLocale& locale, const QDate& today);
