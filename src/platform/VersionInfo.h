// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <map>
#include <string>

// The version information of an executable, as cmake/VersionInfo.cmake embeds it: a note of
// the ELF file holding the four-number file version and named strings. Read once, when made.
// A file that cannot be read, is not ELF or carries no such note gives empty texts.
class TVersionInfoResource {
public:
    // The running program's own version information.
    TVersionInfoResource();
    explicit TVersionInfoResource(const std::string& fileName);

    // "major.minor.release.build", or "" when the file has no version information.
    QString FileVersion() const { return fileVersion_; }
    // A named string ("ProductName", "LegalCopyright", "Comments", "License", ...); "" when missing.
    QString String(const std::string& name) const;
    QString ProductName() const { return String("ProductName"); }
    QString LegalCopyright() const { return String("LegalCopyright"); }
    QString Comments() const { return String("Comments"); }
    // The terms the program is given under.
    QString License() const { return String("License"); }

private:
    void Read(const std::string& fileName);
    QString fileVersion_;
    std::map<std::string, QString> strings_;
};
