// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "platform/Exception.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// Checks a registry kept as settings files: a backslash key names one .conf file, and integers are
// read from its [General] section. Tests ask FileOfKey for the path when they need to write the
// text themselves, then open the key before reading or writing values. Those that open a key use
// one of their own, because all keys share one config folder.
TEST(Registry, KeysAreSettingsFilesInTheUsersConfigFolder)
{
    const QString config = testenv::Root() + "/xdg_config_home";
    EXPECT_EQ(TRegistry::FileOfKey("\\Software\\Orvessa\\Glimora"), config + "/Orvessa/Glimora.conf");
    EXPECT_EQ(TRegistry::FileOfKey("\\Software\\Orvessa\\"), config + "/Orvessa.conf");
}

TEST(Registry, ReadsIntegersAndRefusesOtherTypes)
{
    const QString key = "\\Software\\Orvessa\\RegistryRead";
    testenv::WriteFile(TRegistry::FileOfKey(key), "[General]\nNumber=42\nNegative=-7\nText=hello\nEmpty=\n");
    TRegistry registry;
    ASSERT_TRUE(registry.KeyExists(key));
    ASSERT_TRUE(registry.OpenKey(key, false));
    EXPECT_EQ(registry.ReadInteger("Number"), 42);
    EXPECT_EQ(registry.ReadInteger("Negative"), -7);
    // None of these may come back as 0: a caller has to be able to tell a stored zero from text,
    // an empty value or a missing one.
    for (const char* name : {"Text", "Empty", "Missing"}) EXPECT_THROW(registry.ReadInteger(name), Exception) << name;
}

TEST(Registry, OpensMissingKeysOnlyWhenAskedToCreate)
{
    const QString key = "\\Software\\Orvessa\\Fresh\\Deeper";
    TRegistry registry;
    EXPECT_FALSE(registry.KeyExists(key));
    EXPECT_FALSE(registry.OpenKey(key, false));
    ASSERT_TRUE(registry.OpenKey(key, true));
    registry.WriteInteger("Value", 3);
    EXPECT_TRUE(registry.KeyExists(key));
    // The first registry is still open here, so a written value must be visible to others without
    // waiting for its destructor.
    TRegistry again;
    ASSERT_TRUE(again.OpenKey(key, false));
    EXPECT_EQ(again.ReadInteger("Value"), 3);
}

// One damaged line costs that line only: every good value before and after it is read, and a
// write keeps them all.
TEST(Registry, ADamagedLineCostsOnlyThatLine)
{
    const QString key = "\\Software\\Orvessa\\Damaged";
    const std::vector<std::string> damages = {
        "[Notes",  // a header without its bracket
        "[",
        "garbage without an equals sign",
        "Bad=\"an open quote",  // would run on into the lines after it
        "Bad=ends in a backslash\\",
        "\xff\xfe\x01",
        "=no name",
    };
    for (const std::string& damage : damages) {
        for (const bool first : {true, false}) {
            const std::string good = "KeepImageSize=1\nAutoShowInterval=33\n";
            // The damage stands either ahead of the [General] header, where it could swallow the
            // header, or between good values, with AnnotatePreview before it and two more after
            // it.
            testenv::WriteFile(
                TRegistry::FileOfKey(key),
                first ? damage + "\n[General]\n" + good : "[General]\nAnnotatePreview=0\n" + damage + "\n" + good);
            for (int round = 0; round < 2; ++round) {  // read, then read back what the write kept
                TRegistry registry;
                ASSERT_TRUE(registry.OpenKey(key, false));
                EXPECT_EQ(registry.ReadInteger("KeepImageSize"), 1) << damage;
                EXPECT_EQ(registry.ReadInteger("AutoShowInterval"), 33) << damage;
                // This value exists only in the second layout; in the first, reading it would
                // throw.
                if (!first) {
                    EXPECT_EQ(registry.ReadInteger("AnnotatePreview"), 0) << damage;
                }
                // Round 0 writes into the damaged file and its registry then goes out of scope, so
                // round 1 opens a new object on what that write left.
                registry.WriteInteger("AutoShowEnable", round);
            }
        }
    }
}

}  // namespace
