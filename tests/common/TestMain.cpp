// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Shared main of the test programs: every run gets its own HOME and XDG folders, so no test
// touches the user's settings, cache or desktop files nor reads the system's, and windows draw
// offscreen.
#include <gtest/gtest.h>

#include "platform/Application.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef GLIMORA_SANITIZED
// The sanitizers read these before main; an ASAN_OPTIONS (and so on) in the environment still wins.
extern "C" const char* __asan_default_options()
{
    return GLIMORA_ASAN_OPTIONS;
}
extern "C" const char* __lsan_default_options()
{
    return GLIMORA_LSAN_OPTIONS;
}
extern "C" const char* __ubsan_default_options()
{
    return GLIMORA_UBSAN_OPTIONS;
}
#endif

int main(int argc, char** argv)
{
    QTemporaryDir root(QDir::tempPath() + "/glimora-test-XXXXXX");
    const QByteArray base = root.path().toLocal8Bit();
    setenv("GLIMORA_TEST_ROOT", base.constData(), 1);
    // The system's data and configuration folders are private too: what other programs (an
    // installed Glimora among them) put in /usr/share or /etc/xdg changes no result.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                             "XDG_RUNTIME_DIR", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        const QByteArray dir = base + "/" + QByteArray(name).toLower();
        QDir().mkpath(QString::fromLocal8Bit(dir));
        setenv(name, dir.constData(), 1);
    }
    QFile::setPermissions(QString::fromLocal8Bit(base + "/xdg_runtime_dir"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Of the system's data only the desktop's shared MIME database is there, which the desktop's
    // tools need to tell a file's type (made in the build; none where the tools are missing).
    QFile::link(QStringLiteral(GLIMORA_TEST_SHARED_MIME), QString::fromLocal8Bit(base + "/xdg_data_dirs/mime"));
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // No session bus for the tests unless a test starts one on purpose.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Removed by its bytes: Qt cannot name a file whose name is not UTF-8, as some tests make.
    std::error_code ignored;
    std::filesystem::remove_all(base.constData(), ignored);
    return result;
}
