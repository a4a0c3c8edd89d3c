// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "app/TestPictures.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

// An identity of the tests' own, so the expected texts do not depend on the version being built.
// The first name stands before each refusal and in the usage, the second with the number in the
// answer to --version. The last test runs the real program and uses the build's own version
// instead.
const TProgramIdentity Program{"glimora", "Glimora", "3.1.4.0", "Copyright © 2026 Orvessa"};

using Words = std::vector<std::string>;

// Arguments without options must let the program start, with status 0 and nothing written to
// either stream. The first "--" is dropped and makes all that follows plain words, so "--",
// "a.glm", "--" leaves "a.glm" and "--". A single dash never makes an option here, so "-h" is a
// word and not a call for help.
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
        // Asserted and not only expected, because the next line reads through start, which is
        // empty when parsing ends the program.
        ASSERT_TRUE(outcome.start);
        // The words are compared byte for byte, so a name that was decoded and encoded again on
        // its way would differ at the byte e9, which is not valid UTF-8 there.
        EXPECT_EQ(outcome.start->words, c.words);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "");
    }
}

// Outcomes that end the program leave start empty and carry the text to print: help and version
// with status 0 on standard output, refusals with status 2 on standard error. An unknown option is
// named without its value, so "--begin=3" is reported as 'begin'.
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
        {"unknown option after a list", {"a.glm", "--begin=3"}, 2, nullptr, "glimora: Unknown option 'begin'."},
        {"a value where none is taken", {"--version=2"}, 2, nullptr, "glimora: Unexpected value after '--version'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCommandLineOutcome outcome = ParseCommandLine(c.arguments, Program);
        EXPECT_FALSE(outcome.start);
        EXPECT_EQ(outcome.exitStatus, c.status);
        // The text is compared by its beginning only, so the rest of the usage can change freely;
        // a null pointer demands an empty stream, which catches a message sent to the wrong one.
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

TEST(CommandLine, AShowsOptionsAreTakenAsGiven)
{
    struct Case {
        const char* what;
        Words arguments;
        TShowOptions expected;
    };
    const std::vector<Case> cases = {
        {"none", {"a.glm", "show"}, {}},
        {"--start 0", {"a.glm", "show", "--start", "0"}, {.start = 0}},
        {"--start=12 before the words", {"--start=12", "a.glm", "show"}, {.start = 12}},
        {"--interval at its ends", {"a.glm", "show", "--interval", "3"}, {.interval = 3}},
        {"--interval 99", {"a.glm", "show", "--interval=99"}, {.interval = 99}},
        {"--loop", {"a.glm", "show", "--loop"}, {.loop = true}},
        {"--no-loop", {"a.glm", "show", "--no-loop"}, {.loop = false}},
        {"--random and --no-annotate",
         {"a.glm", "show", "--random", "--no-annotate"},
         {.random = true, .annotate = false}},
        {"--no-random and --annotate",
         {"a.glm", "show", "--no-random", "--annotate"},
         {.random = false, .annotate = true}},
        {"--resample", {"a.glm", "show", "--resample"}, {.resample = true}},
        {"--screen by number", {"a.glm", "show", "--screen", "2"}, {.screen = TScreenChoice{"", 1}}},
        {"--screen by name", {"a.glm", "show", "--screen", "HDMI-1"}, {.screen = TScreenChoice{"HDMI-1", -1}}},
        {"--screen 0 is a name", {"a.glm", "show", "--screen=0"}, {.screen = TScreenChoice{"0", -1}}},
        {"all at once",
         {"a.glm", "show", "--start", "4", "--interval", "5", "--loop", "--random", "--annotate", "--resample",
          "--screen", "1"},
         {4, 5, true, true, true, true, TScreenChoice{"", 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TCommandLineOutcome outcome = ParseCommandLine(c.arguments, Program);
        ASSERT_TRUE(outcome.start) << outcome.err;
        EXPECT_EQ(outcome.start->words, (Words{"a.glm", "show"}));
        const TShowOptions& show = outcome.start->show;
        EXPECT_EQ(show.start, c.expected.start);
        EXPECT_EQ(show.interval, c.expected.interval);
        EXPECT_EQ(show.loop, c.expected.loop);
        EXPECT_EQ(show.random, c.expected.random);
        EXPECT_EQ(show.annotate, c.expected.annotate);
        EXPECT_EQ(show.resample, c.expected.resample);
        EXPECT_EQ(show.screen, c.expected.screen);
    }
}

// A value out of range, two options that contradict each other, and show options without both the
// list and the show word are refused before anything starts.
TEST(CommandLine, AShowsOptionsOutOfRangeOrWithoutAShowAreRefused)
{
    struct Case {
        Words arguments;
        const char* why;
    };
    // 2 and 100 lie just outside the limits whose ends, 3 and 99, are accepted in the test above.
    // 99999999999 is more than a 32-bit integer holds and must be refused like any other bad
    // number, not wrapped into range. A contradicting pair is reported in a fixed order, whichever
    // of the two came first.
    const std::vector<Case> cases = {
        {{"a.glm", "show", "--interval", "2"}, "--interval takes whole seconds from 3 to 99, not \"2\""},
        {{"a.glm", "show", "--interval", "100"}, "--interval takes whole seconds from 3 to 99, not \"100\""},
        {{"a.glm", "show", "--interval", "5.5"}, "--interval takes whole seconds from 3 to 99, not \"5.5\""},
        {{"a.glm", "show", "--interval="}, "--interval takes whole seconds from 3 to 99, not \"\""},
        {{"a.glm", "show", "--start", "-1"}, "--start takes a slide's number, 0 or more, not \"-1\""},
        {{"a.glm", "show", "--start", "x"}, "--start takes a slide's number, 0 or more, not \"x\""},
        {{"a.glm", "show", "--start", "99999999999"}, "--start takes a slide's number, 0 or more, not \"99999999999\""},
        {{"a.glm", "show", "--screen="}, "--screen takes a screen's name or its number from 1"},
        {{"a.glm", "show", "--loop", "--no-loop"}, "--loop and --no-loop cannot both be given"},
        {{"a.glm", "show", "--no-random", "--random"}, "--random and --no-random cannot both be given"},
        {{"a.glm", "show", "--annotate", "--no-annotate"}, "--annotate and --no-annotate cannot both be given"},
        {{"a.glm", "--loop"}, "the show's options need a slide list and the word that starts the show (LIST show)"},
        {{"--interval", "5"}, "the show's options need a slide list and the word that starts the show (LIST show)"},
        {{"a.glm", "--resample"}, "the show's options need a slide list and the word that starts the show (LIST show)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const TCommandLineOutcome outcome = ParseCommandLine(c.arguments, Program);
        EXPECT_FALSE(outcome.start);
        EXPECT_EQ(outcome.exitStatus, 2);
        // The refusal is the program's name, the reason and a line end, with the usage straight
        // after it.
        EXPECT_TRUE(outcome.err.starts_with("glimora: " + std::string(c.why) + "\nUsage: glimora ")) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST(CommandLine, TheShowsScreenMustBeOneThereIs)
{
    struct Case {
        const char* what;
        std::optional<TScreenChoice> screen;
        std::vector<QString> screens;
        const char* refusal;  // "" when the screen is there
    };
    const std::vector<Case> cases = {
        {"not given", std::nullopt, {"screen"}, ""},
        {"the second of two", TScreenChoice{"", 1}, {"screen", "screen"}, ""},
        {"by name", TScreenChoice{"HDMI-1", -1}, {"eDP-1", "HDMI-1"}, ""},
        {"a number beyond the list",
         TScreenChoice{"", 2},
         {"eDP-1", "HDMI-1"},
         "glimora: there is no screen 3; the screens are 1: eDP-1, 2: HDMI-1\n"},
        {"a name that is absent",
         TScreenChoice{"DP-2", -1},
         {"eDP-1"},
         "glimora: there is no screen \"DP-2\"; the screens are 1: eDP-1\n"},
        {"no screens at all", TScreenChoice{"", 0}, {}, "glimora: there is no screen 1; the screens are none\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TShowOptions show;
        show.screen = c.screen;
        EXPECT_EQ(CheckShowScreen(show, c.screens, "glimora"), c.refusal);
    }
}

// A folder with six.glm (six pictures), five.glm (six lines, one picture gone) and no gone.glm.
struct StartLists {
    std::string folder = paths::FromQString(testenv::NewFolder("start")) + "/";
    std::string six = folder + "six.glm";
    StartLists()
    {
        std::string lines = folder + "\r\n";
        for (int i = 0; i < 6; ++i) {
            WritePicture(QString::fromStdString(folder + "p" + std::to_string(i) + ".png"));
            lines += "p" + std::to_string(i) + ".png\r\n";
        }
        testenv::WriteFile(QString::fromStdString(six), lines);
        testenv::WriteFile(QString::fromStdString(folder + "five.glm"),
                           folder + "\r\np0.png\r\ngone.png\r\np1.png\r\np2.png\r\np3.png\r\np4.png\r\n");
    }
};

TEST(CommandLine, TheShowsStartMustBeASlideOfTheList)
{
    const StartLists lists;
    struct Case {
        const char* what;
        std::string list;
        std::optional<int> start;
        std::string refusal;  // "" when the show may start there
    };
    const std::string& folder = lists.folder;
    const std::vector<Case> cases = {
        {"not given", lists.six, std::nullopt, ""},
        {"the first", lists.six, 0, ""},
        {"the last", lists.six, 5, ""},
        {"one past the last", lists.six, 6,
         "glimora: --start 6 is past the end of the list: " + lists.six + " holds 6 slides, numbered 0 to 5\n"},
        {"far past", lists.six, 9,
         "glimora: --start 9 is past the end of the list: " + lists.six + " holds 6 slides, numbered 0 to 5\n"},
        // As the show reads it: the picture that is gone takes no number.
        {"a picture gone", folder + "five.glm", 5,
         "glimora: --start 5 is past the end of the list: " + folder + "five.glm holds 5 slides, numbered 0 to 4\n"},
        {"no list", folder + "gone.glm", 1,
         "glimora: --start 1 is past the end of the list: " + folder + "gone.glm holds no slides\n"},
        // Slide 0 is where every show begins: the show itself tells why there is nothing to show.
        {"the first of no list", folder + "gone.glm", 0, ""},
    };
    ScriptedPrompts prompts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TCommandLine line{{c.list, "show"}, {}};
        line.show.start = c.start;
        EXPECT_EQ(CheckShowStart(line, "glimora"), c.refusal);
        EXPECT_TRUE(prompts.messages.empty()) << "counted without a question or a message";
        EXPECT_EQ(&Prompts::Current(), &prompts);
    }
}

TEST(CommandLine, UsageNamesEveryOptionAndWord)
{
    const std::string usage = ParseCommandLine({"--help"}, Program).out;
    for (const char* part :
         {"--help", "--version", "LIST", "show", "--start <N>", "--interval <S>", "--loop", "--no-loop", "--random",
          "--no-random", "--annotate", "--no-annotate", "--resample", "--screen <NAME|N>"})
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
    const StartLists lists;
    const QString six = QString::fromStdString(lists.six);
    const std::vector<Case> cases = {
        {{"--version"}, 0, "Glimora " PROJECT_VERSION "\nCopyright", ""},
        {{"--help"}, 0, "Usage: glimora [options] [LIST [show]]", ""},
        {{"--nonsense", "a.glm"}, 2, "", "glimora: Unknown option 'nonsense'.\nUsage: glimora"},
        {{six, "show", "--start", "9"}, 2, "", "glimora: --start 9 is past the end of the list: " + six.toUtf8()},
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
