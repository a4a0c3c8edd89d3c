// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/SpinEdit.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

TSpinEdit::TSpinEdit(int minValue, int maxValue, QWidget* parent) : QSpinBox(parent)
{
    setRange(minValue, maxValue);
}

void TSpinEdit::SetValue(int value)
{
    setValue(value);
    // setValue leaves the text alone when the value is unchanged, though the text may say otherwise.
    lineEdit()->setText(textFromValue(this->value()));
}

int TSpinEdit::Value() const
{
    return ValueOfText(lineEdit()->text(), minimum(), maximum());
}

int TSpinEdit::ValueOfText(const QString& text, int minValue, int maxValue)
{
    static const QRegularExpression wholeNumber(R"(^([+-]?)0*([0-9]+)$)");
    const QRegularExpressionMatch match = wholeNumber.match(text);
    if (!match.hasMatch()) return minValue;
    const bool negative = match.captured(1) == "-";
    const QString digits = match.captured(2);
    // Ten digits or more lie beyond any range an int can bound; only the sign then matters.
    if (digits.size() > 9) return negative ? minValue : maxValue;
    const int magnitude = digits.toInt();
    return std::clamp(negative ? -magnitude : magnitude, minValue, maxValue);
}

QValidator::State TSpinEdit::validate(QString& text, int&) const
{
    const QString decimalPoint = locale().decimalPoint();
    for (const QChar c : text)
        if ((c < '0' || c > '9') && c != '+' && c != '-' && !decimalPoint.contains(c)) return QValidator::Invalid;
    return QValidator::Acceptable;
}

int TSpinEdit::valueFromText(const QString& text) const
{
    return ValueOfText(text, minimum(), maximum());
}
