// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "platform/Executable.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Checks where executable::DataFolderFor looks for a named data folder, and in which order: next
// to the executable, then in share/glimora under the executable's prefix, then in glimora under
// the folders of XDG_DATA_DIRS. One tree of empty folders serves all the cases. Each case starts
// from another executable folder in it, so a different place is the first to hold the help folder.
TEST(DataFolder, BesideTheExecutableThenItsPrefixThenTheDataFolders)
{
    const std::string root = paths::FromQString(testenv::NewFolder("prefixes"));
    const auto make = [](const std::string& folder) { QDir().mkpath(paths::ToDisplay(folder)); };
    make(root + "/build/bin/help");
    make(root + "/build/share/glimora/help");  // beside wins over the prefix
    make(root + "/usr/bin");
    make(root + "/usr/share/glimora/help");
    make(root + "/moved/bin");
    make(root + "/system/glimora/help");
    // Neither this folder nor its prefix holds help, and the last case names a data folder that is
    // not made here, so the expected answer is empty.
    make(root + "/bare/bin");

    struct Case {
        std::string executableFolder;
        std::string dataDirs;
        std::string found;
    };
    const Case cases[] = {
        {root + "/build/bin/", root + "/system", root + "/build/bin/help/"},
        {root + "/usr/bin/", root + "/system", root + "/usr/share/glimora/help/"},
        {root + "/moved/bin/", root + "/system", root + "/system/glimora/help/"},
        {root + "/bare/bin/", root + "/nowhere", ""},
    };
    for (const Case& c : cases) {
        const testenv::ScopedVariable dataDirs("XDG_DATA_DIRS", c.dataDirs);
        EXPECT_EQ(executable::DataFolderFor(c.executableFolder, "help"), c.found) << c.executableFolder;
    }
}

}  // namespace
