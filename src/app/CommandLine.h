// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/ScreenChoice.h"

#include <optional>
#include <string>
#include <vector>

// What the options of an unattended show ask of it, each over the saved setting, for that show
// only; nothing where the option was not given.
struct TShowOptions {
    std::optional<int> start{};             // --start N: the slide to begin with, as its tile is numbered (from 0)
    std::optional<int> interval{};          // --interval S, 3 to 99 seconds; the show advances by itself
    std::optional<bool> loop{};             // --loop (advancing by itself) / --no-loop
    std::optional<bool> random{};           // --random (advancing by itself) / --no-random
    std::optional<bool> annotate{};         // --annotate / --no-annotate
    bool resample = false;                  // --resample
    std::optional<TScreenChoice> screen{};  // --screen NAME, or its number counted from 1

    bool Any() const { return start || interval || loop || random || annotate || resample || screen; }
};

// What the program was started with, once its options are taken out.
struct TCommandLine {
    // The words that are not options, as bytes: the first names the slide list, and a second one
    // (whatever it says) presents that list full screen and ends with it.
    std::vector<std::string> words;
    TShowOptions show;
};

// The program's name, version and copyright, as --version and --help tell them.
struct TProgramIdentity {
    std::string name;  // the executable's name, for the usage line
    std::string productName;
    std::string version;
    std::string copyright;
};

// Either a command line to start with, or what to print and the status to end with at once,
// before any window exists (so --help works where there is no display).
struct TCommandLineOutcome {
    std::optional<TCommandLine> start;
    int exitStatus = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// Reads the arguments (without the program's name). Words starting with "--" are options until
// a lone "--", after which every word is a plain word; a word with a single dash is a plain word.
// --help and --version print on standard output and end with 0; an unknown option, one missing
// its value or with a value out of its range, two that contradict each other, or a show's option
// without the word that starts the show, prints why and the usage on standard error and ends
// with 2.
TCommandLineOutcome ParseCommandLine(const std::vector<std::string>& arguments, const TProgramIdentity& program);

// Once the screens can be seen (their names in order): why the show's --screen cannot be had, for
// standard error, or nothing when it names one of them or was not given.
std::string CheckShowScreen(const TShowOptions& show, const std::vector<QString>& screens,
                            const std::string& programName);

// Why the show's --start cannot be had with the list the command line names, for standard error,
// or nothing when it names one of its slides, is 0 (the first slide, whatever the list holds) or
// was not given. The list is read as the show reads it, but without a question or a message: a
// picture that is not there is not counted. Needs no display.
std::string CheckShowStart(const TCommandLine& line, const std::string& programName);
