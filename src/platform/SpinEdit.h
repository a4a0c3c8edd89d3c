// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSpinBox>

// A numeric field: its arrows step through the range, while its text takes whatever a typist may
// enter into a number field (digits, signs, the decimal separator), in or out of range. What the
// text means is decided when it is read: Value().
class TSpinEdit : public QSpinBox {
    Q_OBJECT
public:
    TSpinEdit(int minValue, int maxValue, QWidget* parent = nullptr);

    // Shows the value brought into the range, in place of whatever text was typed before.
    void SetValue(int value);
    // The whole number in the text, limited to the range; text that is no whole number counts as
    // the minimum.
    int Value() const;
    static int ValueOfText(const QString& text, int minValue, int maxValue);

protected:
    QValidator::State validate(QString& text, int& position) const override;
    int valueFromText(const QString& text) const override;
};
