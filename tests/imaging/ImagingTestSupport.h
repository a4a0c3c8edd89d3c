// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Exception.h"

#include <QFile>
#include <QString>

#include <functional>
#include <string>

// Small helpers the imaging tests share.
namespace imagingtest {

// A test path as the bytes the program's file functions take.
inline std::string Bytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The message of the Exception the action throws, or "(no exception)".
inline std::string ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(no exception)";
}

}  // namespace imagingtest
