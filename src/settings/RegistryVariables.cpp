// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/RegistryVariables.h"

#include "platform/Executable.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

TRegistryVariable::TRegistryVariable(const QString& valueName)
    : KeyPath(KeyPathFor(executable::Path())), ValueName(valueName)
{
}

QString TRegistryVariable::KeyPathFor(const std::string& executablePath)
{
    const std::string name = executable::StoredName(executablePath);
    return QStringLiteral("\\Software\\Orvessa\\") + paths::ToDisplay(paths::ChangeFileExtToNone(name));
}

bool TRegistryVariable::Load(int& number) const
{
    try {
        TRegistry registry;
        if (!registry.KeyExists(KeyPath) || !registry.OpenKey(KeyPath, false)) return false;
        number = registry.ReadInteger(ValueName);
        return true;
    } catch (...) {
        return false;  // a missing or mistyped value keeps the default
    }
}

void TRegistryVariable::Store(int number) const
{
    try {
        TRegistry registry;
        if (registry.OpenKey(KeyPath, true)) registry.WriteInteger(ValueName, number);
    } catch (...) {
        // A store that cannot be written loses this run's value, silently.
    }
}

bool TRegistryVariable::LoadText(QString& text) const
{
    try {
        TRegistry registry;
        if (!registry.KeyExists(KeyPath) || !registry.OpenKey(KeyPath, false)) return false;
        text = registry.ReadString(ValueName);
        return true;
    } catch (...) {
        return false;
    }
}

void TRegistryVariable::StoreText(const QString& text) const
{
    try {
        TRegistry registry;
        if (registry.OpenKey(KeyPath, true)) registry.WriteString(ValueName, text);
    } catch (...) {
        // As for numbers: this run's value is lost, silently.
    }
}

TRegistryBoolean::TRegistryBoolean(const QString& valueName, bool defaultValue)
    : TRegistryVariable(valueName), Value(defaultValue)
{
    int number = 0;
    if (Load(number)) Value = number != 0;
}

TRegistryBoolean::~TRegistryBoolean()
{
    Store(Value ? 1 : 0);
}

TRegistryInteger::TRegistryInteger(const QString& valueName, int defaultValue)
    : TRegistryVariable(valueName), Value(defaultValue)
{
    Load(Value);
}

TRegistryInteger::~TRegistryInteger()
{
    Store(Value);
}

TRegistryScreen::TRegistryScreen(const QString& valueName, const TScreenChoice& defaultValue)
    : TRegistryVariable(valueName), Value(defaultValue)
{
    QString text;
    if (LoadText(text)) Value = TScreenChoice::FromText(text);
}

TRegistryScreen::~TRegistryScreen()
{
    StoreText(Value.ToText());
}
