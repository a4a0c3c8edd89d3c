// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "platform/Executable.h"
#include "platform/Paths.h"
#include "platform/Registry.h"
#include "settings/RegistryVariables.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

namespace {

QString OwnKey()
{
    return TRegistryVariable::KeyPathFor(executable::Path());
}

class Settings : public ::testing::Test {
protected:
    void SetUp() override { QFile::remove(TRegistry::FileOfKey(OwnKey())); }
    void TearDown() override { QFile::remove(TRegistry::FileOfKey(OwnKey())); }
    static void Store(const QString& contents)
    {
        testenv::WriteFile(TRegistry::FileOfKey(OwnKey()), contents.toStdString());
    }
    static QSettings Stored() { return QSettings(TRegistry::FileOfKey(OwnKey()), QSettings::IniFormat); }
};

TEST_F(Settings, KeyComesFromTheExecutablesStoredNameWithoutItsExtension)
{
    const std::string folder = paths::FromQString(testenv::NewFolder("exe")) + "/";
    for (const char* name : {"Glimora", "Glimora2", "my.glimora.exe"})
        testenv::WriteFile(QString(folder.c_str()) + name, "");
    const std::vector<std::pair<std::string, QString>> cases = {
        {"Glimora", "\\Software\\Orvessa\\Glimora"},           {"Glimora2", "\\Software\\Orvessa\\Glimora2"},
        {"GLIMORA2", "\\Software\\Orvessa\\Glimora2"},  // started under another spelling
        {"my.glimora.exe", "\\Software\\Orvessa\\my.glimora"}, {"vanished", "\\Software\\Orvessa\\"},
    };
    for (const auto& [name, key] : cases) EXPECT_EQ(TRegistryVariable::KeyPathFor(folder + name), key) << name;
    EXPECT_EQ(OwnKey(), "\\Software\\Orvessa\\test_settings");
}

TEST_F(Settings, FirstStartUsesDefaultsAndCreatesNothingUntilDestroyed)
{
    {
        TRegistryBoolean flag("AnnotatePreview", true);
        TRegistryInteger interval("AutoShowInterval", 10);
        EXPECT_TRUE(flag.Value);
        EXPECT_EQ(interval.Value, 10);
        EXPECT_FALSE(QFile::exists(TRegistry::FileOfKey(OwnKey())));
        flag.Value = false;
        interval.Value = 42;
    }
    QSettings stored = Stored();
    EXPECT_EQ(stored.value("AnnotatePreview").toString(), "0");
    EXPECT_EQ(stored.value("AutoShowInterval").toString(), "42");
}

TEST_F(Settings, StoredValuesAreReadAndWrittenBackAsIntegers)
{
    Store("[General]\nKeepImageSize=5\nResampleImages=text\nAutoShowInterval=7\nAutoShowEnable=0\n");
    {
        TRegistryBoolean keep("KeepImageSize", false);
        TRegistryBoolean resample("ResampleImages", true);
        TRegistryInteger interval("AutoShowInterval", 10);
        TRegistryBoolean automatic("AutoShowEnable", true);
        EXPECT_TRUE(keep.Value);      // any non-zero number is true
        EXPECT_TRUE(resample.Value);  // a value of another type keeps the default
        EXPECT_EQ(interval.Value, 7);
        EXPECT_FALSE(automatic.Value);
    }
    QSettings stored = Stored();
    EXPECT_EQ(stored.value("KeepImageSize").toString(), "1");
    EXPECT_EQ(stored.value("ResampleImages").toString(), "1");
    EXPECT_EQ(stored.value("AutoShowInterval").toString(), "7");
}

// The user's values survive a damaged line: the first setting read is not the one to pay for it.
TEST_F(Settings, ADamagedLineLosesNoSetting)
{
    Store("[General]\nKeepImageSize=1\n[Notes\nAutoShowInterval=7\nAutoShowEnable=\"\\x\n");
    {
        TRegistryBoolean keep("KeepImageSize", false);
        TRegistryInteger interval("AutoShowInterval", 10);
        TRegistryBoolean automatic("AutoShowEnable", false);
        EXPECT_TRUE(keep.Value);
        EXPECT_EQ(interval.Value, 7);
        EXPECT_FALSE(automatic.Value);  // the damaged value itself keeps its default
        interval.Value = 12;
    }
    QSettings stored = Stored();
    EXPECT_EQ(stored.value("KeepImageSize").toString(), "1");
    EXPECT_EQ(stored.value("AutoShowInterval").toString(), "12");
    EXPECT_EQ(stored.value("AutoShowEnable").toString(), "0");
}

// The screen for shows is kept as a line of text: its place and name, or nothing for the main
// window's screen; a value that is not of that form keeps the default and is replaced at exit.
TEST_F(Settings, TheScreenIsKeptAsTextByPlaceAndName)
{
    struct Case {
        const char* stored;  // nullptr: no value stored
        TScreenChoice read;
        TScreenChoice set;
        const char* written;
    };
    const std::vector<Case> cases = {
        {nullptr, {}, {"HDMI-1", 1}, "2:HDMI-1"},
        {"2:HDMI-1", {"HDMI-1", 1}, {"HDMI-1", 1}, "2:HDMI-1"},
        {"1:screen", {"screen", 0}, {}, ""},
        {"projector", {}, {"screen", 1}, "2:screen"},
        {"7", {}, {}, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.stored ? c.stored : "(none)");
        // A comment longer than anything written and of its own length for each case: Qt takes a
        // file of the size it wrote itself in the same second for the one it wrote.
        const QString comment = "# " + QString(int(100 + i), 'x') + "\n";
        Store(comment + (c.stored ? QString("[General]\nShowScreen=%1\nAutoShowInterval=7\n").arg(c.stored)
                                  : QString("[General]\nAutoShowInterval=7\n")));
        {
            TRegistryScreen screen("ShowScreen", {});
            TRegistryInteger interval("AutoShowInterval", 10);
            EXPECT_EQ(screen.Value, c.read);
            EXPECT_EQ(interval.Value, 7);
            screen.Value = c.set;
        }
        QSettings stored = Stored();
        EXPECT_EQ(stored.value("ShowScreen").toString(), c.written);
        EXPECT_EQ(stored.value("AutoShowInterval").toString(), "7");
    }
}

// Two copies running at once keep each other's changes: each writes at exit what it changed since
// it read the settings, so the one that ends last does not put back the values it read at its start.
TEST_F(Settings, TwoCopiesKeepEachOthersChanges)
{
    Store("[General]\nFolderAllPictures=0\nAutoShowInterval=10\nShowScreen=\nKeepImageSize=0\n");
    TSettings first;
    TSettings second;
    first.Create();
    second.Create();
    first.FolderAllPictures->Value = true;
    first.ShowScreen->Value = {"HDMI-1", 1};
    first.AutoShowInterval->Value = 20;
    second.AutoShowInterval->Value = 30;  // the same setting changed in both: the later change wins
    second.KeepImageSize->Value = true;
    first.Free();
    second.Free();
    QSettings stored = Stored();
    EXPECT_EQ(stored.value("FolderAllPictures").toString(), "1");
    EXPECT_EQ(stored.value("ShowScreen").toString(), "2:HDMI-1");
    EXPECT_EQ(stored.value("AutoShowInterval").toString(), "30");
    EXPECT_EQ(stored.value("KeepImageSize").toString(), "1");
    // What neither copy found stored is written, so that every setting is there after an exit.
    EXPECT_EQ(stored.value("AnnotatePreview").toString(), "1");
    EXPECT_EQ(stored.value("FadeMilliseconds").toString(), "0");
}

}  // namespace
