// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "settings/Settings.h"
#include "slides/SlideList.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

// Every option the program takes is added here, so --help lists them all.
struct Options {
    QCommandLineOption help{"help", "Show this help and end."};
    QCommandLineOption version{"version", "Show the version and the licence and end."};
    // For a show (LIST show) only, each over the saved setting for that show.
    QCommandLineOption start{"start", "Begin the show at slide N, numbered from 0 as in the grid.", "N"};
    QCommandLineOption interval{"interval",
                                QStringLiteral("Advance by itself every S seconds, %1 to %2.")
                                    .arg(ShortestAutoShowInterval)
                                    .arg(LongestAutoShowInterval),
                                "S"};
    QCommandLineOption loop{"loop", "Advance by itself and begin again after the last slide."};
    QCommandLineOption noLoop{"no-loop", "End after the last slide."};
    QCommandLineOption random{"random", "Advance by itself in random order."};
    QCommandLineOption noRandom{"no-random", "Keep the list's order."};
    QCommandLineOption annotate{"annotate", "Write the file name and camera data over each slide."};
    QCommandLineOption noAnnotate{"no-annotate", "Write nothing over the slides."};
    QCommandLineOption resample{"resample", "Resample each slide for the highest quality."};
    QCommandLineOption screen{"screen", "Show on the screen of that name, or of that number counted from 1.", "NAME|N"};

    void AddTo(QCommandLineParser& parser) const
    {
        for (const QCommandLineOption* option : {&help, &version, &start, &interval, &loop, &noLoop, &random, &noRandom,
                                                 &annotate, &noAnnotate, &resample, &screen})
            parser.addOption(*option);
    }
};

// Only words starting with "--" are options: a word with one dash ("-reverse", "-") is a plain
// word, as any second word always was. It reaches the parser with its dash in a private-use
// character, which no word can hold otherwise (below).
constexpr char16_t SingleDash = u'\xE000';

// A word is bytes, and a file name need not be valid UTF-8: one character per byte takes every
// word through the parser and back unchanged, and the option names are plain ASCII either way.
QString ParserText(const std::string& bytes)
{
    QString text = QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
    if (text.startsWith('-') && !text.startsWith("--")) text[0] = QChar(SingleDash);
    return text;
}

std::string Bytes(QString text)
{
    if (text.startsWith(QChar(SingleDash))) text[0] = '-';
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string Usage(const QCommandLineParser& parser, const TProgramIdentity& program)
{
    // Qt's own usage line names the program as argv[0] was typed, or not at all before the
    // application object exists; ours names it the same way every time.
    QString text = parser.helpText();
    text = text.mid(text.indexOf('\n') + 1);
    return "Usage: " + program.name + " [options] [LIST [show]]\n" + text.toStdString();
}

// A whole number from low to high, written in plain digits.
std::optional<int> WholeNumber(const QString& text, int low, int high)
{
    if (text.isEmpty() || text.size() > 9) return std::nullopt;
    for (const QChar c : text)
        if (c < '0' || c > '9') return std::nullopt;
    const int value = text.toInt();
    if (value < low || value > high) return std::nullopt;
    return value;
}

// An option and its opposite: what was asked, nothing when neither was given, a refusal when both were.
std::optional<bool> Switch(const QCommandLineParser& parser, const QCommandLineOption& on,
                           const QCommandLineOption& off, std::string& refusal)
{
    if (parser.isSet(on) && parser.isSet(off))
        refusal = "--" + on.names().front().toStdString() + " and --" + off.names().front().toStdString() +
                  " cannot both be given";
    if (parser.isSet(on)) return true;
    if (parser.isSet(off)) return false;
    return std::nullopt;
}

// The show's options as given; refusal says why they cannot be taken, when they cannot.
TShowOptions ShowOptions(const QCommandLineParser& parser, const Options& options, std::string& refusal)
{
    TShowOptions show;
    if (parser.isSet(options.start)) {
        const QString text = parser.value(options.start);
        show.start = WholeNumber(text, 0, 999999999);
        if (!show.start) refusal = "--start takes a slide's number, 0 or more, not \"" + Bytes(text) + "\"";
    }
    if (parser.isSet(options.interval)) {
        const QString text = parser.value(options.interval);
        show.interval = WholeNumber(text, ShortestAutoShowInterval, LongestAutoShowInterval);
        if (!show.interval)
            refusal = "--interval takes whole seconds from " + std::to_string(ShortestAutoShowInterval) + " to " +
                      std::to_string(LongestAutoShowInterval) + ", not \"" + Bytes(text) + "\"";
    }
    show.loop = Switch(parser, options.loop, options.noLoop, refusal);
    show.random = Switch(parser, options.random, options.noRandom, refusal);
    show.annotate = Switch(parser, options.annotate, options.noAnnotate, refusal);
    show.resample = parser.isSet(options.resample);
    if (parser.isSet(options.screen)) {
        // The screen's name and number are checked once the screens can be seen (CheckShowScreen).
        const std::string bytes = Bytes(parser.value(options.screen));
        const QString text = QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size()));
        if (text.isEmpty())
            refusal = "--screen takes a screen's name or its number from 1";
        else if (const std::optional<int> number = WholeNumber(text, 1, 9999))
            show.screen = TScreenChoice{QString(), *number - 1};
        else
            show.screen = TScreenChoice{text, -1};
    }
    return show;
}

std::string VersionText(const TProgramIdentity& program)
{
    return program.productName + " " + program.version + "\n" + program.copyright +
           "\n"
           "Licence GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Ends with status 2: why, then the usage, on standard error. Also the answer to an option whose
// value cannot be taken.
TCommandLineOutcome Refusal(const QCommandLineParser& parser, const TProgramIdentity& program, const std::string& why)
{
    TCommandLineOutcome outcome;
    outcome.exitStatus = 2;
    outcome.err = program.name + ": " + why + "\n" + Usage(parser, program);
    return outcome;
}

}  // namespace

TCommandLineOutcome ParseCommandLine(const std::vector<std::string>& arguments, const TProgramIdentity& program)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Glimora keeps slide lists of pictures and presents them.");
    const Options options;
    options.AddTo(parser);
    parser.addPositionalArgument("LIST", "The slide list (.glm) to open.", "[LIST]");
    parser.addPositionalArgument("show", "Any second word: present LIST full screen at once and end with it.",
                                 "[show]");

    QStringList words{ParserText(program.name)};
    for (const std::string& argument : arguments) words << ParserText(argument);

    if (!parser.parse(words)) return Refusal(parser, program, Bytes(parser.errorText()));
    TCommandLineOutcome outcome;
    if (parser.isSet(options.help)) {
        outcome.out = Usage(parser, program);
        return outcome;
    }
    if (parser.isSet(options.version)) {
        outcome.out = VersionText(program);
        return outcome;
    }
    TCommandLine line;
    for (const QString& word : parser.positionalArguments()) line.words.push_back(Bytes(word));
    std::string refusal;
    line.show = ShowOptions(parser, options, refusal);
    if (refusal.empty() && line.show.Any() && line.words.size() < 2)
        refusal = "the show's options need a slide list and the word that starts the show (LIST show)";
    if (!refusal.empty()) return Refusal(parser, program, refusal);
    outcome.start = std::move(line);
    return outcome;
}

std::string CheckShowScreen(const TShowOptions& show, const std::vector<QString>& screens,
                            const std::string& programName)
{
    if (!show.screen || ChooseScreen(screens, *show.screen) >= 0) return {};
    const TScreenChoice& asked = *show.screen;
    std::string text =
        programName + ": there is no screen " +
        (asked.name.isEmpty() ? std::to_string(asked.place + 1) : "\"" + asked.name.toStdString() + "\"") +
        "; the screens are";
    for (size_t i = 0; i < screens.size(); ++i)
        text += (i ? ", " : " ") + std::to_string(i + 1) + ": " + screens[i].toStdString();
    return text + (screens.empty() ? " none\n" : "\n");
}

std::string CheckShowStart(const TCommandLine& line, const std::string& programName)
{
    const std::optional<int>& start = line.show.start;
    if (!start || *start == 0 || line.words.empty()) return {};
    const std::string& list = line.words.front();
    // The show asks its own questions when it reads the list; this read only counts, every question
    // answered unseen by its default button (for a missing picture: No, pass over the others too).
    Prompts& previous = Prompts::Current();
    int slides = 0;
    {
        const ScriptedPrompts unasked;
        TSlideList read;
        read.LoadFromFile(paths::ExpandFileName(list));
        slides = read.Count();
    }
    Prompts::Install(&previous);
    if (*start < slides) return {};
    const std::string holds =
        slides == 0   ? "holds no slides"
        : slides == 1 ? "holds 1 slide, numbered 0"
                      : "holds " + std::to_string(slides) + " slides, numbered 0 to " + std::to_string(slides - 1);
    return programName + ": --start " + std::to_string(*start) + " is past the end of the list: " + list + " " + holds +
           "\n";
}
