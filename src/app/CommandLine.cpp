// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

namespace {

// Every option the program takes is added here, so --help lists them all.
struct Options {
    QCommandLineOption help{"help", "Show this help and end."};
    QCommandLineOption version{"version", "Show the version and the licence and end."};

    void AddTo(QCommandLineParser& parser) const
    {
        parser.addOption(help);
        parser.addOption(version);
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

std::string VersionText(const TProgramIdentity& program)
{
    return program.productName + " " + program.version + "\n" + program.copyright +
           "\n"
           "Licence GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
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

    TCommandLineOutcome outcome;
    if (!parser.parse(words)) {
        outcome.exitStatus = 2;
        outcome.err = program.name + ": " + Bytes(parser.errorText()) + "\n" + Usage(parser, program);
        return outcome;
    }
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
    outcome.start = std::move(line);
    return outcome;
}
