// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

const TProgramIdentity Program{"glimora", "Glimora", "3.1.4.0", "Copyright © 2026 Orvessa"};

using Words = std::vector<std::string>;

TEST(CommandLine, WordsThatAreNotOptionsKeepTheirMeaning)
{
    struct Case {
        const char* what;
        Words arguments;
        Words words;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"a list", {"holiday.glm"}, {"holiday.glm"}},
        {"a list and the show word", {"holiday.glm", "show"}, {"holiday.glm", "show"}},
        {"any second word, and more", {"a.glm", "x", "y"}, {"a.glm", "x", "y"}},
        {"-- makes an option-like word a list", {"--", "--version"}, {"--version"}},
        {"-- in the middle", {"a.glm", "--", "-h"}, {"a.glm", "-h"}},
        {"a second -- is a word", {"--", "a.glm", "--"}, {"a.glm", "--"}},
        {"a lone dash is a word", {"-"}, {"-"}},
        {"one dash makes no option", {"-h", "-reverse"}, {"-h", "-reverse"}},
        {"Qt's own options are words too", {"a.glm", "-style", "fusion"}, {"a.glm", "-style", "fusion"}},
        // A file name need not be UTF-8; its bytes come through as they are.
        {"bytes that are not UTF-8", {"f\xe9te.glm", "\xff"}, {"f\xe9te.glm", "\xff"}},
        {"UTF-8", {"f\xc3\xaate.glm"}, {"f\xc3\xaate.glm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCommandLineOutcome outcome = ParseCommandLine(c.arguments, Program);
        ASSERT_TRUE(outcome.start);
        EXPECT_EQ(outcome.start->words, c.words);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "");
    }
}

TEST(CommandLine, HelpVersionAndRefusalsEndAtOnce)
{
    struct Case {
        const char* what;
        Words arguments;
        int status;
        const char* outStarts;  // nullptr: nothing on standard output
        const char* errStarts;  // nullptr: nothing on standard error
    };
    const std::vector<Case> cases = {
        {"--help", {"--help"}, 0, "Usage: glimora [options] [LIST [show]]\n", nullptr},
        {"help beside a list", {"a.glm", "--help"}, 0, "Usage: ", nullptr},
        {"--version", {"--version"}, 0, "Glimora 3.1.4.0\nCopyright © 2026 Orvessa\nLicence GPL-3.0-or-later", nullptr},
        {"unknown long option", {"--bogus"}, 2, nullptr, "glimora: Unknown option 'bogus'.\nUsage: glimora "},
        {"an option after a one-dash word", {"-x.glm", "--bogus"}, 2, nullptr, "glimora: Unknown option 'bogus'."},
        {"unknown option after a list", {"a.glm", "--start=3"}, 2, nullptr, "glimora: Unknown option 'start'."},
        {"a value where none is taken", {"--version=2"}, 2, nullptr, "glimora: Unexpected value after '--version'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCommandLineOutcome outcome = ParseCommandLine(c.arguments, Program);
        EXPECT_FALSE(outcome.start);
        EXPECT_EQ(outcome.exitStatus, c.status);
        if (c.outStarts)
            EXPECT_TRUE(outcome.out.starts_with(c.outStarts)) << outcome.out;
        else
            EXPECT_EQ(outcome.out, "");
        if (c.errStarts)
            EXPECT_TRUE(outcome.err.starts_with(c.errStarts)) << outcome.err;
        else
            EXPECT_EQ(outcome.err, "");
    }
}

TEST(CommandLine, UsageNamesEveryOptionAndWord)
{
    const std::string usage = ParseCommandLine({"--help"}, Program).out;
    for (const char* part : {"--help", "--version", "LIST", "show"})
        EXPECT_NE(usage.find(part), std::string::npos) << part << "\n" << usage;
    // A refusal shows the same usage, on the other stream.
    const std::string refused = ParseCommandLine({"--bogus"}, Program).err;
    EXPECT_NE(refused.find(usage), std::string::npos) << refused;
}

// The program itself, where no window system can be reached: what ends at once must end before
// the application object would look for a display.
TEST(CommandLine, TheProgramAnswersWithoutADisplay)
{
    struct Case {
        QStringList arguments;
        int status;
        QByteArray outStarts;
        QByteArray errStarts;
    };
    const std::vector<Case> cases = {
        {{"--version"}, 0, "Glimora " PROJECT_VERSION "\nCopyright", ""},
        {{"--help"}, 0, "Usage: glimora [options] [LIST [show]]", ""},
        {{"--nonsense", "a.glm"}, 2, "", "glimora: Unknown option 'nonsense'.\nUsage: glimora"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.insert("QT_QPA_PLATFORM", "xcb");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(GLIMORA_EXECUTABLE, c.arguments);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        EXPECT_TRUE(out.startsWith(c.outStarts)) << out.toStdString();
        if (c.outStarts.isEmpty()) {
            EXPECT_TRUE(out.isEmpty()) << out.toStdString();
        }
        EXPECT_TRUE(err.startsWith(c.errStarts)) << err.toStdString();
        if (c.errStarts.isEmpty()) {
            EXPECT_TRUE(err.isEmpty()) << err.toStdString();
        }
    }
}

}  // namespace
