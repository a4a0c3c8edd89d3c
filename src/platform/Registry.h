// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>

class QSettings;
class QVariant;

// The per-user settings store, addressed like a registry key under the current user:
// "\Software\Orvessa\Glimora" is the settings file Orvessa/Glimora.conf in the user's config
// folder. Values are stored as integers, or as one line of text. Every method reports failure by its result or an
// Exception; nothing is shown to the user.
class TRegistry {
public:
    TRegistry();
    ~TRegistry();

    bool KeyExists(const QString& key) const;
    // Opens the key, creating its file's folders when canCreate; false when it cannot be used.
    bool OpenKey(const QString& key, bool canCreate);

    // Throw Exception when the value is missing or does not read as an integer.
    int ReadInteger(const QString& name) const;
    // Throw Exception when the value cannot be stored.
    void WriteInteger(const QString& name, int value);
    // Throws Exception when the value is missing.
    QString ReadString(const QString& name) const;
    // Throws Exception when the value cannot be stored.
    void WriteString(const QString& name, const QString& value);

    // The file that holds a key, for the curious (and the tests).
    static QString FileOfKey(const QString& key);

private:
    void WriteValue(const QString& name, const QVariant& value);

    std::unique_ptr<QSettings> settings_;
};
