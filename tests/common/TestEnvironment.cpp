// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testenv {

// Read from the environment at each call; empty when the variable is not set.
QString Root()
{
    return qEnvironmentVariable("GLIMORA_TEST_ROOT");
}

// Eight hex digits of a random UUID keep folders of the same name apart between tests and runs.
QString NewFolder(const QString& name)
{
    const QString path = Root() + "/" + name + "-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    QDir().mkpath(path);
    return path;
}

QString FixturesDir()
{
    return QStringLiteral(GLIMORA_TEST_DATA);
}

// ASSERT_* returns from this function only, so after a failure the caller goes on unless it checks
// for one.
void WriteFile(const QString& path, const std::string& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
}

// A file that cannot be opened gives the same empty string as an empty file.
std::string ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray data = file.readAll();
    return std::string(data.constData(), size_t(data.size()));
}

// Catches only the project's Exception; any other type passes through to the caller.
std::string ErrorOf(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(no exception)";
}

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name)
{
    // Copied before Set can invalidate getenv's pointer. A variable that was unset leaves old_
    // empty, so the destructor unsets it again.
    if (const char* old = std::getenv(name)) old_ = old;
    Set(name, value);
}

ScopedVariable::~ScopedVariable()
{
    Set(name_, old_);
}

void ScopedVariable::Set(const char* name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

ScopedLocale::ScopedLocale(int category, const char* name)
    : category_(category), old_(std::setlocale(category, nullptr))
{
    std::setlocale(category, name);
}

ScopedLocale::~ScopedLocale()
{
    std::setlocale(category_, old_.c_str());
}

bool SanitizedBuild()
{
#if defined(GLIMORA_SANITIZED) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

// The field includes its colon. The kernel gives kB: "VmSize: 2048 kB" becomes 2097152. A field
// not found gives 0.
long long StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::atoll(line.c_str() + std::strlen(field)) * 1024;
    return 0;
}

long long AddressSpaceBytes()
{
    return StatusBytes("VmSize:");
}

// Runs the action in a forked child, so the address-space limit never touches the test process;
// the result comes back through a pipe.
std::string InChildWithHeadroom(long long headroom, const std::function<std::string()>& action)
{
    int channel[2];
    if (pipe(channel) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // RLIMIT_AS caps the total, so the headroom is added to what the child already has mapped.
        const rlimit limit{static_cast<rlim_t>(AddressSpaceBytes() + headroom),
                           static_cast<rlim_t>(AddressSpaceBytes() + headroom)};
        std::string result = setrlimit(RLIMIT_AS, &limit) == 0 ? action() : "no limit";
        if (write(channel[1], result.data(), result.size()) < 0) _exit(2);
        // _exit skips the exit handlers and static destructors copied from the parent.
        _exit(0);
    }
    // Without this the parent would hold a write end itself and read would never see the end.
    close(channel[1]);
    std::string told;
    char block[256];
    // Drained before waitpid, as a child blocked on a full pipe would never exit.
    for (ssize_t got; (got = read(channel[0], block, sizeof block)) > 0;) told.append(block, size_t(got));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return told;
}

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

AsOrdinaryUser::AsOrdinaryUser()
{
    // Without root, permissions apply already and nothing needs undoing.
    if (geteuid() != 0) return;
    // The test root is private to its owner; nobody needs to pass through it, not to list it.
    chmod(Root().toLocal8Bit().constData(), 0711);
    // Per thread, and leaving 0 drops the file-system capabilities that let root past permissions.
    setfsgid(kNobody);
    setfsuid(kNobody);
    switched_ = true;
}

AsOrdinaryUser::~AsOrdinaryUser()
{
    if (!switched_) return;
    // Root's file-system identity comes back first, since nobody may not chmod a folder root owns.
    setfsuid(0);
    setfsgid(0);
    chmod(Root().toLocal8Bit().constData(), 0700);
}

}  // namespace testenv
