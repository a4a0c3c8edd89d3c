// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs/About.h"
#include "platform/Executable.h"
#include "platform/VersionInfo.h"

// The program's about box: every text comes from the version information of the executable,
// read once when the box is made, so a build with a new version shows it without a change here.
class TAboutBox1 : public TAboutBox {
    Q_OBJECT
public:
    // versionFile: the executable whose version information is shown, the running program's own
    // unless a caller asks for another.
    explicit TAboutBox1(const std::string& versionFile = executable::Path(), QWidget* parent = nullptr);

    TVersionInfoResource VerInfo;

    void FormCreate();
};
