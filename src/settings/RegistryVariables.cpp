// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/RegistryVariables.h"

#include "platform/Executable.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

// Maps each kind of setting onto a stored integer or a stored text. A derived constructor takes
// the default first and lets a stored value replace it; the destructor writes the current Value,
// changed or not. The variables of one program share the key path made from its executable and
// differ by ValueName.
TRegistryVariable::TRegistryVariable(const QString& valueName)
    : KeyPath(KeyPathFor(executable::Path())), ValueName(valueName)
{
}

QString TRegistryVariable::KeyPathFor(const std::string& executablePath)
{
    const std::string name = executable::StoredName(executablePath);
    return QStringLiteral("\\Software\\Orvessa\\") + paths::ToDisplay(paths::ChangeFileExtToNone(name));
}

namespace {

// Reads a stored value; a missing key or value, or one of another type, is absorbed and keeps the
// default. Nothing is created.
template <class Read>
bool ReadStored(const QString& keyPath, Read&& read)
{
    try {
        TRegistry registry;
        if (!registry.KeyExists(keyPath) || !registry.OpenKey(keyPath, false)) return false;
        // The callers' lambdas assign their target after the registry call has returned, so a read
        // that throws leaves the default untouched.
        read(registry);
        return true;
    } catch (...) {
        return false;
    }
}

// A store that cannot be written loses this run's value, silently.
template <class Write>
void WriteStored(const QString& keyPath, Write&& write)
{
    // The Store functions run in destructors, where an exception that got out would end the
    // program.
    try {
        TRegistry registry;
        if (registry.OpenKey(keyPath, true)) write(registry);
    } catch (...) {
    }
}

}  // namespace

bool TRegistryVariable::Load(int& number) const
{
    return ReadStored(KeyPath, [&](const TRegistry& registry) { number = registry.ReadInteger(ValueName); });
}

void TRegistryVariable::Store(int number) const
{
    WriteStored(KeyPath, [&](TRegistry& registry) { registry.WriteInteger(ValueName, number); });
}

bool TRegistryVariable::LoadText(QString& text) const
{
    return ReadStored(KeyPath, [&](const TRegistry& registry) { text = registry.ReadString(ValueName); });
}

void TRegistryVariable::StoreText(const QString& text) const
{
    WriteStored(KeyPath, [&](TRegistry& registry) { registry.WriteString(ValueName, text); });
}

// Each destructor stores its value when it changed since it was read, or when the store lacks it in
// the form this program writes (missing, of another type, or damaged); else the stored value stays.

TRegistryBoolean::TRegistryBoolean(const QString& valueName, bool defaultValue)
    : TRegistryVariable(valueName), Value(defaultValue)
{
    int number = 0;
    if (Load(number)) Value = number != 0;
    read_ = Value;
}

TRegistryBoolean::~TRegistryBoolean()
{
    int stored = 0;
    // Any number reads as a boolean, but only 1 and 0 are written.
    if (Value != read_ || !Load(stored) || (stored != 0 && stored != 1)) Store(Value ? 1 : 0);
}

TRegistryInteger::TRegistryInteger(const QString& valueName, int defaultValue)
    : TRegistryVariable(valueName), Value(defaultValue)
{
    Load(Value);
    read_ = Value;
}

TRegistryInteger::~TRegistryInteger()
{
    int stored = 0;
    if (Value != read_ || !Load(stored)) Store(Value);
}

TRegistryScreen::TRegistryScreen(const QString& valueName, const TScreenChoice& defaultValue)
    : TRegistryVariable(valueName), Value(defaultValue)
{
    QString text;
    if (LoadText(text)) Value = TScreenChoice::FromText(text);
    read_ = Value;
}

TRegistryScreen::~TRegistryScreen()
{
    QString stored;
    // A text not of the screen's form reads as no screen chosen, and is written so.
    if (Value != read_ || !LoadText(stored) || TScreenChoice::FromText(stored).ToText() != stored)
        StoreText(Value.ToText());
}
