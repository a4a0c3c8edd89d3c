// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "dialogs/AboutForm.h"
#include "platform/Executable.h"
#include "platform/Paths.h"
#include "platform/VersionInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <cstring>

namespace {

struct Texts {
    QString product, version, copyright, comments, licence;
};

TEST(VersionInfo, ReadFromTheExecutableFile)
{
    const QString folder = testenv::NewFolder("version");
    testenv::WriteFile(folder + "/text", "not a program\n");
    const std::string probe = testenv::ReadFile(VERSION_PROBE);
    // The program's headers without the section table at the end of the file.
    testenv::WriteFile(folder + "/truncated", probe.substr(0, 4096));
    // The note's description size, in the 32-bit word before its type and owner, changed.
    const std::size_t owner = probe.find(std::string("Glimora\0", 8));
    ASSERT_NE(owner, std::string::npos);
    const auto withDescriptionSize = [&](std::uint32_t size) {
        std::string changed = probe;
        std::memcpy(changed.data() + owner - 8, &size, sizeof size);
        return changed;
    };
    testenv::WriteFile(folder + "/overlong", withDescriptionSize(0xfffffff0));
    testenv::WriteFile(folder + "/numbers-only", withDescriptionSize(8));
    const std::vector<std::pair<std::string, Texts>> cases = {
        {executable::Path(),
         {"Glimora Test", "2.0.15.3", "Copyright \u00a9 2026 Tester", "Shown in the about box",
          "Given under test terms"}},
        // Missing numbers are 0; a string left out reads as empty, like one given empty.
        {VERSION_PROBE, {"Probe", "1.2.0.0", "", "", ""}},
        // A note reaching past its section is no note; one cut after the numbers has no strings.
        {paths::FromQString(folder) + "/overlong", {}},
        {paths::FromQString(folder) + "/numbers-only", {"", "1.2.0.0", "", "", ""}},
        {paths::FromQString(folder) + "/text", {}},
        {paths::FromQString(folder) + "/truncated", {}},
        {paths::FromQString(folder) + "/missing", {}},
    };
    for (const auto& [file, texts] : cases) {
        const TVersionInfoResource info(file);
        EXPECT_EQ(info.ProductName(), texts.product) << file;
        EXPECT_EQ(info.FileVersion(), texts.version) << file;
        EXPECT_EQ(info.LegalCopyright(), texts.copyright) << file;
        EXPECT_EQ(info.Comments(), texts.comments) << file;
        EXPECT_EQ(info.License(), texts.licence) << file;
    }
}

TEST(VersionInfo, TheProgramCarriesTheProjectsVersion)
{
    const TVersionInfoResource info(GLIMORA_EXECUTABLE);
    EXPECT_EQ(info.ProductName(), "Glimora");
    QStringList numbers = QString(PROJECT_VERSION).split('.');
    while (numbers.size() < 4) numbers << "0";
    EXPECT_EQ(info.FileVersion(), numbers.join('.'));
    EXPECT_FALSE(info.LegalCopyright().isEmpty());
    EXPECT_FALSE(info.Comments().isEmpty());
    EXPECT_EQ(info.License(), "Licence: GNU GPL, version 3 or later");
}

TEST(AboutBox, ShowsTheVersionInformationAndTheApplicationsIcon)
{
    QPixmap red(32, 32);
    red.fill(Qt::red);
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(red));
    const std::vector<std::pair<std::string, Texts>> cases = {
        {executable::Path(),
         {"Glimora Test", "2.0.15.3", "Copyright \u00a9 2026 Tester", "Shown in the about box",
          "Given under test terms"}},
        {VERSION_PROBE, {"Probe", "1.2.0.0", "", "", ""}},
    };
    for (const auto& [file, texts] : cases) {
        TAboutBox1 box(file);
        EXPECT_EQ(box.windowTitle(), "About " + texts.product) << file;
        EXPECT_EQ(box.ProductName->text(), texts.product) << file;
        EXPECT_EQ(box.Version->text(), texts.version) << file;
        EXPECT_EQ(box.Copyright->text(), texts.copyright) << file;
        EXPECT_EQ(box.Comments->text(), texts.comments) << file;
        EXPECT_EQ(box.Licence->text(), texts.licence) << file;
        EXPECT_EQ(box.ProgramIcon->pixmap().toImage().pixelColor(16, 16), QColor(Qt::red)) << file;
    }
    QApplication::setWindowIcon(previous);
}

TEST(AboutBox, EnterPressesOk)
{
    TAboutBox1 box;
    QTimer::singleShot(0, &box, [&] {
        QTest::keyClick(&box, Qt::Key_Return);
        if (box.isVisible()) box.close();  // Enter did nothing: the close box answers Cancel
    });
    EXPECT_EQ(box.ShowModal(), mrOk);
}

}  // namespace
