// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFile>
#include <QString>

#include <string>

// Small helpers the imaging tests share.
namespace imagingtest {

// A test path as the bytes the program's file functions take.
inline std::string Bytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace imagingtest
