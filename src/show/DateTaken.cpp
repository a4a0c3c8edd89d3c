// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/DateTaken.h"

#include <QDate>
#include <QStringView>
#include <QTime>

namespace {

// Two-digit years fall in the hundred years that start this many years before today.
constexpr int TwoDigitYearWindow = 50;

struct DateTaken {
    QDate date;
    QTime time;
};

// Reads a date written one of a few ways, one piece at a time, from the start of the text.
class DateScanner {
public:
    explicit DateScanner(QStringView text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }

    void SkipBlanks()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace()) ++pos_;
    }

    // A run of 1 to maxDigits digits; digits tells how many there were.
    std::optional<int> Number(int maxDigits, int* digits = nullptr)
    {
        int value = 0;
        int count = 0;
        // Any script's decimal digits, as the locale may write them.
        while (pos_ < text_.size() && count < maxDigits && text_[pos_].isDigit()) {
            value = value * 10 + text_[pos_].digitValue();
            ++pos_;
            ++count;
        }
        if (count == 0 || (pos_ < text_.size() && text_[pos_].isDigit())) return std::nullopt;
        if (digits) *digits = count;
        return value;
    }

    bool Take(QStringView literal, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
    {
        if (literal.isEmpty() || !text_.sliced(pos_).startsWith(literal, sensitivity)) return false;
        pos_ += literal.size();
        return true;
    }

    // The separator, with blanks allowed on either side of it.
    bool TakeSeparator(QStringView separator)
    {
        const qsizetype start = pos_;
        SkipBlanks();
        if (separator.isEmpty() ? pos_ > start : Take(separator)) {
            SkipBlanks();
            return true;
        }
        pos_ = start;
        return false;
    }

    qsizetype Position() const { return pos_; }
    void Rewind(qsizetype position) { pos_ = position; }

private:
    QStringView text_;
    qsizetype pos_ = 0;
};

// Right-to-left locales put invisible direction marks around their separators; a date typed
// without them reads the same.
QString WithoutDirectionMarks(QString text)
{
    return text.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
}

int FullYear(int year, int digits, const QDate& today)
{
    if (digits > 2) return year;
    const int base = today.year() - TwoDigitYearWindow;
    int full = base - base % 100 + year;
    if (full < base) full += 100;
    return full;
}

// How a locale writes its short dates: the fields in their order and what stands between them.
struct DateLayout {
    struct Field {
        char kind = 0;           // 'd', 'M' or 'y'
        bool monthName = false;  // the month written as a word ("Jul", "July")
    };
    Field fields[3];
    QString separators[2];  // blanks trimmed; empty when only blanks separate two fields
    QString closing;        // what some formats write after the last field ("2001. 07. 14.")
};

std::optional<DateLayout> ShortDateLayout(const QLocale& locale)
{
    const QString format = WithoutDirectionMarks(locale.dateFormat(QLocale::ShortFormat));
    DateLayout layout;
    int count = 0;
    qsizetype previousEnd = -1;
    for (qsizetype i = 0; i < format.size() && count < 3;) {
        const QChar c = format[i];
        qsizetype end = i;
        while (end < format.size() && format[end] == c) ++end;
        const bool weekday = c == u'd' && end - i > 2;
        if ((c != u'd' && c != u'M' && c != u'y') || weekday) {
            i = end;
            continue;
        }
        if (count > 0) layout.separators[count - 1] = format.mid(previousEnd, i - previousEnd).trimmed();
        layout.fields[count] = {char(c.unicode()), c == u'M' && end - i > 2};
        ++count;
        previousEnd = end;
        i = end;
    }
    if (count < 3) return std::nullopt;
    layout.closing = format.mid(previousEnd).remove(QLatin1Char('\'')).trimmed();
    return layout;
}

// The number of the month whose name, long or short, starts the scanner's text; the longest name
// that fits wins, so "June" is not read as "Jun" followed by "e".
std::optional<int> ScanMonthName(DateScanner& scanner, const QLocale& locale)
{
    int best = 0;
    qsizetype bestLength = 0;
    const qsizetype start = scanner.Position();
    for (int month = 1; month <= 12; ++month) {
        for (const QString& name :
             {locale.monthName(month, QLocale::LongFormat), locale.standaloneMonthName(month, QLocale::LongFormat),
              locale.monthName(month, QLocale::ShortFormat), locale.standaloneMonthName(month, QLocale::ShortFormat)}) {
            if (name.size() > bestLength && scanner.Take(name, Qt::CaseInsensitive)) {
                best = month;
                bestLength = name.size();
            }
            scanner.Rewind(start);
        }
    }
    if (best == 0) return std::nullopt;
    scanner.Rewind(start + bestLength);
    return best;
}

// What the locale writes between hours and minutes; ":" when it cannot be told.
QString TimeSeparator(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::ShortFormat);
    for (qsizetype i = 1; i < format.size(); ++i) {
        const bool afterHours = format[i - 1] == u'H' || format[i - 1] == u'h';
        const QChar c = format[i];
        if (afterHours && !c.isLetterOrNumber() && !c.isSpace() && c != u'\'') return QString(c);
    }
    return QStringLiteral(":");
}

// Hours and minutes with optional seconds; with an AM or PM mark the hours count from 1 to 12.
std::optional<QTime> ScanTime(DateScanner& scanner, const QLocale& locale)
{
    const QString localSeparator = TimeSeparator(locale);
    const auto hour = scanner.Number(2);
    if (!hour) return std::nullopt;
    QString separator = QStringLiteral(":");
    if (!scanner.Take(separator)) {
        separator = localSeparator;
        if (!scanner.Take(separator)) return std::nullopt;
    }
    const auto minute = scanner.Number(2);
    if (!minute) return std::nullopt;
    int second = 0;
    if (scanner.Take(separator)) {
        const auto seconds = scanner.Number(2);
        if (!seconds) return std::nullopt;
        second = *seconds;
    }
    int hours = *hour;
    scanner.SkipBlanks();
    const bool am = scanner.Take(locale.amText(), Qt::CaseInsensitive) || scanner.Take(u"AM", Qt::CaseInsensitive);
    const bool pm =
        !am && (scanner.Take(locale.pmText(), Qt::CaseInsensitive) || scanner.Take(u"PM", Qt::CaseInsensitive));
    if (am || pm) {
        if (hours < 1 || hours > 12) return std::nullopt;
        hours = hours % 12 + (pm ? 12 : 0);
    }
    const QTime time(hours, *minute, second);
    if (!time.isValid()) return std::nullopt;
    return time;
}

// The rest of the text: nothing, or blanks (or the given mark) and a time.
std::optional<DateTaken> ScanOptionalTime(DateScanner& scanner, const QDate& date, const QLocale& locale,
                                          QStringView timeMark = {})
{
    if (!date.isValid()) return std::nullopt;
    if (scanner.AtEnd()) return DateTaken{date, QTime(0, 0)};
    const qsizetype start = scanner.Position();
    scanner.SkipBlanks();
    if (!(scanner.Position() > start || scanner.Take(timeMark))) return std::nullopt;
    const auto time = ScanTime(scanner, locale);
    scanner.SkipBlanks();
    if (!time || !scanner.AtEnd()) return std::nullopt;
    return DateTaken{date, *time};
}

// The user's short date format, each number with one digit or more, the year with two or four.
std::optional<DateTaken> ScanLocaleDate(QStringView text, const QLocale& locale, const QDate& today)
{
    const auto layout = ShortDateLayout(locale);
    if (!layout) return std::nullopt;
    DateScanner scanner(text);
    int day = 0, month = 0, year = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && !scanner.TakeSeparator(layout->separators[i - 1])) return std::nullopt;
        const DateLayout::Field& field = layout->fields[i];
        int digits = 0;
        const auto value =
            field.monthName ? ScanMonthName(scanner, locale) : scanner.Number(field.kind == 'y' ? 4 : 2, &digits);
        if (!value) return std::nullopt;
        switch (field.kind) {
            case 'd':
                day = *value;
                break;
            case 'M':
                month = *value;
                break;
            default:
                year = FullYear(*value, digits, today);
                break;
        }
    }
    if (!layout->closing.isEmpty()) {
        const qsizetype beforeClosing = scanner.Position();
        scanner.SkipBlanks();
        if (!scanner.Take(layout->closing)) scanner.Rewind(beforeClosing);
    }
    return ScanOptionalTime(scanner, QDate(year, month, day), locale);
}

// Year first, four digits: the camera's "2001:07:14 10:22:33" and ISO 8601's "2001-07-14T10:22".
std::optional<DateTaken> ScanYearFirstDate(QStringView text, const QLocale& locale, QStringView separator,
                                           QStringView timeMark)
{
    DateScanner scanner(text);
    int digits = 0;
    const auto year = scanner.Number(4, &digits);
    if (!year || digits != 4 || !scanner.Take(separator)) return std::nullopt;
    const auto month = scanner.Number(2);
    if (!month || !scanner.Take(separator)) return std::nullopt;
    const auto day = scanner.Number(2);
    if (!day) return std::nullopt;
    return ScanOptionalTime(scanner, QDate(*year, *month, *day), locale, timeMark);
}

std::optional<DateTaken> ScanDateTaken(const QString& written, const QLocale& locale, const QDate& today)
{
    const QString text = WithoutDirectionMarks(written);
    if (auto taken = ScanLocaleDate(text, locale, today)) return taken;
    if (auto taken = ScanYearFirstDate(text, locale, u":", {})) return taken;
    return ScanYearFirstDate(text, locale, u"-", u"T");
}

// "14-July-2001 at 10:22", with the locale's name of the month.
std::string WriteDateTaken(const DateTaken& taken, const QLocale& locale)
{
    const QString text = QStringLiteral("%1-%2-%3 at %4:%5")
                             .arg(taken.date.day(), 2, 10, QLatin1Char('0'))
                             .arg(locale.monthName(taken.date.month(), QLocale::LongFormat))
                             .arg(taken.date.year(), 4, 10, QLatin1Char('0'))
                             .arg(taken.time.hour(), 2, 10, QLatin1Char('0'))
                             .arg(taken.time.minute(), 2, 10, QLatin1Char('0'));
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

}  // namespace

std::optional<std::string> ReformatDateTaken(const QString& written, const QLocale& locale, const QDate& today)
{
    const std::optional<DateTaken> taken = ScanDateTaken(written, locale, today);
    if (!taken) return std::nullopt;
    return WriteDateTaken(*taken, locale);
}

std::optional<QDateTime> ReadDateTaken(const QString& written, const QLocale& locale, const QDate& today)
{
    const std::optional<DateTaken> taken = ScanDateTaken(written, locale, today);
    if (!taken) return std::nullopt;
    return QDateTime(taken->date, taken->time);
}
