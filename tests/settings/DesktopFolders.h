// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "common/TestEnvironment.h"
#include "settings/Association.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <string>

// For a test that asks the desktop's tools.
#define REQUIRE_DESKTOP_TOOLS()                              \
    if (const QString tool = MissingTool(); !tool.isEmpty()) \
    GTEST_SKIP() << tool.toStdString() << " is not installed (make deps installs it)"

// Gives each test its own $XDG_DATA_HOME and $XDG_CONFIG_HOME, and runs the desktop's own tools
// on them, so the association is judged by what the desktop reads, not by our writer.
class DesktopFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedData_ = qgetenv("XDG_DATA_HOME");
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        savedDataDirs_ = qgetenv("XDG_DATA_DIRS");
        root_ = testenv::NewFolder("desktop");
        SetFolders(root_ + "/data", root_ + "/config");
    }

    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", savedData_);
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        if (savedDataDirs_.isNull())
            qunsetenv("XDG_DATA_DIRS");
        else
            qputenv("XDG_DATA_DIRS", savedDataDirs_);
    }

    void SetFolders(const QString& data, const QString& config)
    {
        data_ = data;
        qputenv("XDG_DATA_HOME", data.toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        testenv::WriteFile(Root() + "/list.glm", "/photos/a.jpg\n");
    }

    // The desktop's tool that a test needs and this machine lacks, or "".
    static QString MissingTool()
    {
        for (const char* tool : {"xdg-mime", "update-mime-database", "desktop-file-validate", "mimetype"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) return tool;
        return {};
    }

    QString Root() const { return root_; }
    QString Entry(const char* id) const { return data_ + "/applications/" + id; }
    QString Package() const { return data_ + "/mime/packages/" + association::PackageFile; }

    // What a tool prints, with the desktop environment left out so xdg-mime takes the
    // freedesktop route on every machine, and in a locale every machine has: Perl's tools warn
    // about one that is not installed.
    static std::string Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
            environment.remove(name);
        environment.insert("LC_ALL", "C.UTF-8");
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(30000);
        if (exitCode) *exitCode = process.exitCode();
        return process.readAll().trimmed().toStdString();
    }

    std::string FileTypeOfList() const { return Run("xdg-mime", {"query", "filetype", Root() + "/list.glm"}); }
    static std::string DefaultForLists() { return Run("xdg-mime", {"query", "default", association::MimeType}); }

    // Another program installed on the system, whose MIME package claims "*.glm" for a type of
    // its own, with its entry.
    void InstallOtherProgramsType() const
    {
        const QString system = root_ + "/system";
        testenv::WriteFile(system + "/applications/other.desktop",
                           "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %f\n"
                           "MimeType=application/x-another-list;application/x-glimora-list;\n");
        testenv::WriteFile(system + "/mime/packages/other.xml",
                           "<?xml version=\"1.0\"?>\n"
                           "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                           "  <mime-type type=\"application/x-another-list\"><glob pattern=\"*.glm\"/></mime-type>\n"
                           "</mime-info>\n");
        Run("update-mime-database", {system + "/mime"});
        qputenv("XDG_DATA_DIRS", system.toLocal8Bit() + ":" + savedDataDirs_);
    }

private:
    QByteArray savedData_;
    QByteArray savedConfig_;
    QByteArray savedDataDirs_;
    QString root_;
    QString data_;
};
