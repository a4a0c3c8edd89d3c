// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

// Helpers shared by every test program.
namespace testenv {

// The temporary folder that HOME and the XDG folders point into for this test run.
QString Root();

// A fresh empty folder under Root() for one test.
QString NewFolder(const QString& name);

// The test pictures of other suites kept in the tree (tests/data).
QString FixturesDir();

// Writes bytes to a file, making its folder; fails the test on error.
void WriteFile(const QString& path, const std::string& bytes);
std::string ReadFile(const QString& path);

// The message of the Exception that run raises, or "(no exception)".
std::string ErrorOf(const std::function<void()>& run);

// Sets an environment variable (nothing: unsets it) while one lives, and puts back what was there
// before.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    static void Set(const char* name, const std::optional<std::string>& value);
    const char* name_;
    std::optional<std::string> old_;
};

// Sets one category of the C library's locale while one lives, and puts back the one before: a
// test that checks the system's English error texts (strerror) asks for LC_MESSAGES "C".
class ScopedLocale {
public:
    ScopedLocale(int category, const char* name);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    int category_;
    std::string old_;
};

// The sanitizer build says so; a sanitizer switched on by other means shows in the compiler's
// own definitions. Its runtime reserves terabytes of address space and cannot start under a limit.
bool SanitizedBuild();
// A "Field:  N kB" line of /proc/self/status, in bytes ("VmSize:", "VmRSS:", ...).
long long StatusBytes(const char* field);
long long AddressSpaceBytes();
// Runs action in a child whose address space may grow by headroom bytes over its size at the
// fork, and returns what the action returned there, or how the child died.
std::string InChildWithHeadroom(long long headroom, const std::function<std::string()>& action);

// File permissions as an ordinary user meets them. Tests may run as root, who may read and write
// anything; while one of these lives, this thread's file-system identity is "nobody" (and the
// test root may be passed through) so that permissions are checked again. Files made before keep
// their owner.
class AsOrdinaryUser {
public:
    AsOrdinaryUser();
    ~AsOrdinaryUser();
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    bool switched_ = false;
};

}  // namespace testenv
