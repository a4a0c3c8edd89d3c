// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "DesktopFolders.h"
#include "common/TestEnvironment.h"
#include "platform/Paths.h"
#include "settings/Association.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

using Association = DesktopFolders;

// A stand-in for the program that writes the arguments it was started with, one a line.
QString RecordingProgram(const QString& path, const QString& record)
{
    testenv::WriteFile(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.toStdString() +
                                 ".part' && mv '" + record.toStdString() + ".part' '" + record.toStdString() + "'\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

std::string WaitForRecord(const QString& record)
{
    const QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(record) && !deadline.hasExpired()) QThread::msleep(20);
    return testenv::ReadFile(record);
}

// Whatever this machine has installed (Glimora's own package, another program's types), the
// desktop's tools read the test's folders and the shared MIME database alone.
TEST_F(Association, TheSystemsFoldersAreTheTestsOwn)
{
    for (const auto kind : {QStandardPaths::GenericDataLocation, QStandardPaths::GenericConfigLocation})
        for (const QString& folder : QStandardPaths::standardLocations(kind))
            EXPECT_TRUE(folder.startsWith(testenv::Root())) << folder.toStdString();
    REQUIRE_DESKTOP_TOOLS();
    const QString shared = qEnvironmentVariable("XDG_DATA_DIRS") + "/mime/packages";
    EXPECT_EQ(QDir(shared).entryList(QDir::Files).join(" ").toStdString(), "freedesktop.org.xml");
    testenv::WriteFile(Root() + "/notes.txt", "words\n");
    EXPECT_EQ(Run("mimetype", {"-b", Root() + "/notes.txt"}), "text/plain") << "the shared database is read";
}

TEST(ExecLine, QuotesThePathOnlyWhereTheDesktopEntryRulesAskForIt)
{
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        {"/opt/Glimora/bin/Glimora", "", "/opt/Glimora/bin/Glimora %f"},
        {"/opt/Glimora/bin/Glimora", "show", "/opt/Glimora/bin/Glimora %f show"},
        {"/opt/gli-mora_2.0/+x=y,z@é/glimora", "", "/opt/gli-mora_2.0/+x=y,z@é/glimora %f"},
        // "%" is doubled, quoted or not, so it is no field code.
        {"/opt/100%/glimora", "", "/opt/100%%/glimora %f"},
        // Inside quotes only these four are escaped.
        {R"(/a b/"q"/$v/`c`/d\e/100%/g)", "", R"("/a b/\"q\"/\$v/\`c\`/d\\e/100%%/g" %f)"},
        {"/it's;here/(x)&y/g", "", R"("/it's;here/(x)&y/g" %f)"},
        // Each reserved character alone asks for the quotes.
        {"/a\tb", "", "\"/a\tb\" %f"},
        {"/a~b", "", R"("/a~b" %f)"},
        {"/a*b?c#d", "", R"("/a*b?c#d" %f)"},
        {"/a<b>c|d", "", R"("/a<b>c|d" %f)"},
    };
    for (const auto& [path, extra, line] : cases) EXPECT_EQ(association::ExecLine(path, extra), line) << path;
}

// The entries as the desktop reads them: valid, the type's handlers, and each starting the program
// at its path (blanks, quotes, "$", "`", "\" and upper case kept) with the right arguments.
TEST_F(Association, TheDesktopOpensAndShowsListsWithTheProgram)
{
    REQUIRE_DESKTOP_TOOLS();
    const QString program = RecordingProgram(Root() + R"(/My "Programs" it's $HOME `x` a\b/Glimora)", Root() + "/args");
    association::Register(paths::FromQString(program));
    EXPECT_TRUE(association::IsRegistered());
    EXPECT_EQ(FileTypeOfList(), association::MimeType);
    EXPECT_EQ(DefaultForLists(), association::OpenEntry);

    const bool canLaunch = !QStandardPaths::findExecutable("gio").isEmpty();
    const QString list = Root() + "/list.glm";
    const std::string listPath = list.toStdString();
    for (const auto& [entry, arguments] :
         {std::pair{association::OpenEntry, listPath}, {association::ShowEntry, listPath + "\nshow"}}) {
        int exitCode = -1;
        EXPECT_EQ(Run("desktop-file-validate", {Entry(entry)}, &exitCode), "") << entry;
        EXPECT_EQ(exitCode, 0) << entry;
        if (!canLaunch) continue;
        QFile::remove(Root() + "/args");
        Run("gio", {"launch", Entry(entry), list});
        EXPECT_EQ(WaitForRecord(Root() + "/args"), arguments + "\n") << entry;
    }
    if (!canLaunch) GTEST_SKIP() << "gio is not installed: the entries were validated, not launched";
}

// xdg-open without a desktop environment reads the entry itself: it splits Exec at blanks and
// runs the first word, quotes and all, so it starts the program only from an unquoted path.
TEST_F(Association, PlainXdgOpenOpensAListWithTheProgram)
{
    REQUIRE_DESKTOP_TOOLS();
    if (QStandardPaths::findExecutable("xdg-open").isEmpty()) GTEST_SKIP() << "xdg-open is not installed";
    const QString program = RecordingProgram(Root() + "/bin/glimora", Root() + "/args");
    association::Register(paths::FromQString(program));
    const QString list = Root() + "/list.glm";

    // xdg-open asks the MIME database only when it sees a display; the stand-in needs none.
    const QByteArray display = qgetenv("DISPLAY");
    qputenv("DISPLAY", ":glimora-none");
    int exitCode = -1;
    const std::string output = Run("xdg-open", {list}, &exitCode);
    qputenv("DISPLAY", display);
    ASSERT_EQ(exitCode, 0) << output;
    EXPECT_EQ(WaitForRecord(Root() + "/args"), list.toStdString() + "\n");
}

TEST_F(Association, AnotherProgramsTypeForListsIsLeftAlone)
{
    REQUIRE_DESKTOP_TOOLS();
    InstallOtherProgramsType();
    testenv::WriteFile(Root() + "/config/mimeapps.list",
                       "[Default Applications]\napplication/x-glimora-list=other.desktop;\n");
    ASSERT_EQ(FileTypeOfList(), "application/x-another-list");

    association::Unregister();  // nothing of ours to take away
    EXPECT_EQ(FileTypeOfList(), "application/x-another-list");
    EXPECT_FALSE(QFile::exists(Package()));
    EXPECT_FALSE(QFile::exists(Entry(association::OpenEntry)));

    // Which of two types claiming "*.glm" a file is taken for is the MIME library's choice, not
    // ours; the default for our type is ours.
    association::Register("/usr/bin/glimora");
    EXPECT_EQ(DefaultForLists(), association::OpenEntry);

    association::Unregister();
    EXPECT_FALSE(association::IsRegistered());
    EXPECT_FALSE(QFile::exists(Entry(association::OpenEntry)));
    EXPECT_FALSE(QFile::exists(Package()));
    EXPECT_TRUE(QFile::exists(Root() + "/system/mime/packages/other.xml"));
    EXPECT_EQ(FileTypeOfList(), "application/x-another-list");
    EXPECT_EQ(DefaultForLists(), "other.desktop");
}

TEST_F(Association, AFolderThatCannotBeMadeEndsTheWritingQuietly)
{
    // A file where the data folder should be: nothing can be made below it, even as root.
    testenv::WriteFile(Root() + "/blocked", "");
    SetFolders(Root() + "/blocked", Root() + "/config");
    EXPECT_NO_THROW(association::Register("/usr/bin/glimora"));
    EXPECT_FALSE(association::IsRegistered());
    EXPECT_NO_THROW(association::Unregister());
}

}  // namespace
