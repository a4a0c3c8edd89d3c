// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <vector>

// What the program was started with, once its options are taken out.
struct TCommandLine {
    // The words that are not options, as bytes: the first names the slide list, and a second one
    // (whatever it says) presents that list full screen and ends with it.
    std::vector<std::string> words;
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
// --help and --version print on standard output and end with 0; an unknown option, or one
// missing its value, prints why and the usage on standard error and ends with 2.
TCommandLineOutcome ParseCommandLine(const std::vector<std::string>& arguments, const TProgramIdentity& program);
