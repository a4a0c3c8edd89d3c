// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenChoice.h"

#include <QString>
#include <string>

// One persisted setting: reads its stored value when made, writes it back when destroyed.
// In between the value lives in memory only. No failure of the store ever reaches the user.
// Another copy of the program may have stored a newer value meanwhile: that one is kept unless
// this copy changed the value since it read it, or the store holds none in the form written here.
class TRegistryVariable {
public:
    explicit TRegistryVariable(const QString& valueName);
    virtual ~TRegistryVariable() = default;
    TRegistryVariable(const TRegistryVariable&) = delete;
    TRegistryVariable& operator=(const TRegistryVariable&) = delete;

    QString KeyPath;
    QString ValueName;

    // "\Software\Orvessa\" and the executable's stored name without its extension.
    static QString KeyPathFor(const std::string& executablePath);

protected:
    // The stored number, or nothing when the key, the value or its type is missing.
    bool Load(int& number) const;
    void Store(int number) const;
    // The same for a value stored as text.
    bool LoadText(QString& text) const;
    void StoreText(const QString& text) const;
};

class TRegistryBoolean final : public TRegistryVariable {
public:
    TRegistryBoolean(const QString& valueName, bool defaultValue);
    ~TRegistryBoolean() override;
    bool Value;

private:
    bool read_;  // as read when made: what differs from it was changed here
};

class TRegistryInteger final : public TRegistryVariable {
public:
    TRegistryInteger(const QString& valueName, int defaultValue);
    ~TRegistryInteger() override;
    int Value;

private:
    int read_;  // as read when made: what differs from it was changed here
};

// The screen for shows, stored as its text (TScreenChoice::ToText).
class TRegistryScreen final : public TRegistryVariable {
public:
    TRegistryScreen(const QString& valueName, const TScreenChoice& defaultValue);
    ~TRegistryScreen() override;
    TScreenChoice Value;

private:
    TScreenChoice read_;  // as read when made: what differs from it was changed here
};
