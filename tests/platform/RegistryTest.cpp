#include "common/TestEnvironment.h"
#include "platform/Exception.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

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
    TRegistry again;
    ASSERT_TRUE(again.OpenKey(key, false));
    EXPECT_EQ(again.ReadInteger("Value"), 3);
}

}  // namespace
