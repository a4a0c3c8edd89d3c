// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/MemoryBudget.h"

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace memorybudget {

namespace {

// "Field:   123 kB" lines of /proc files, in bytes.
std::optional<std::int64_t> KilobyteField(const char* file, const std::string& field)
{
    std::ifstream in(file);
    // The colon keeps a longer field name from matching. stoll skips the blanks and stops at the
    // unit: "VmSize:   2048 kB" gives 2048 * 1024 = 2097152.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stoll(line.substr(field.size() + 1)) * 1024;
    return std::nullopt;
}

std::optional<std::int64_t> NumberIn(const std::string& file)
{
    std::ifstream in(file);
    std::string word;
    // A file that cannot be read and the word "max", a cgroup's way of saying unlimited, both
    // count as no limit.
    if (!(in >> word) || word == "max") return std::nullopt;
    try {
        return std::stoll(word);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Every cgroup from the process's own up to the root limits it.
std::optional<std::int64_t> GroupHeadroom()
{
    std::ifstream groups("/proc/self/cgroup");
    std::string path;
    // Only the cgroup v2 entry, "0::" and a path, is used; without one there is no group limit.
    for (std::string line; std::getline(groups, line);)
        if (line.rfind("0::", 0) == 0) path = line.substr(3);
    if (path.empty()) return std::nullopt;
    std::optional<std::int64_t> least;
    for (;;) {
        const std::string folder = "/sys/fs/cgroup" + (path == "/" ? std::string() : path);
        const std::optional<std::int64_t> limit = NumberIn(folder + "/memory.max");
        if (limit) {
            // An unreadable usage counts as 0. The result is negative when the group is over its
            // limit; Headroom raises that to 0.
            const std::int64_t headroom = *limit - NumberIn(folder + "/memory.current").value_or(0);
            least = std::min(least.value_or(headroom), headroom);
        }
        if (path == "/" || path.empty()) break;
        const size_t slash = path.rfind('/');
        // "/a/b" is followed by "/a" and then "/", which ends the loop only after its own limit
        // has been looked at.
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    return least;
}

}  // namespace

Facts ReadFacts()
{
    Facts facts;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        facts.addressSpaceLimit = std::int64_t(limit.rlim_cur);
    facts.addressSpaceUsed = KilobyteField("/proc/self/status", "VmSize").value_or(0);
    facts.groupHeadroom = GroupHeadroom();
    facts.available = KilobyteField("/proc/meminfo", "MemAvailable");
    return facts;
}

std::optional<std::int64_t> Headroom(const Facts& facts)
{
    std::optional<std::int64_t> least;
    const auto consider = [&](std::optional<std::int64_t> value) {
        if (!value) return;
        // A limit already exceeded leaves 0, not less: 100 allowed with 130 used gives 0, which
        // still counts as a limit.
        const std::int64_t left = std::max<std::int64_t>(*value, 0);
        least = std::min(least.value_or(left), left);
    };
    if (facts.addressSpaceLimit) consider(*facts.addressSpaceLimit - facts.addressSpaceUsed);
    consider(facts.groupHeadroom);
    consider(facts.available);
    return least;
}

}  // namespace memorybudget

void TMemoryBudget::SetTotal(std::optional<std::int64_t> total)
{
    const std::lock_guard<std::mutex> hold(lock_);
    total_ = total;
}

// The caller must not still have a Hold of its own that stands in the way, or it waits for itself.
// The Hold keeps a plain pointer, so the budget must outlive it.
TMemoryBudget::Hold TMemoryBudget::Take(std::int64_t bytes)
{
    std::unique_lock<std::mutex> hold(lock_);
    const std::uint64_t ticket = nextTicket_++;
    const bool alone = total_ && bytes > *total_;
    changed_.wait(hold, [&] {
        // Tickets are served strictly in turn: a small need waits behind a large one even if it
        // would fit, so the large one is not overtaken for ever.
        if (ticket != serving_ || alone_) return false;
        if (!total_) return true;
        // With a total of 100 and 60 held, 40 goes ahead and 50 waits; 150 waits until held_ is 0.
        return alone ? held_ == 0 : held_ + bytes <= *total_;
    });
    ++serving_;
    if (alone) alone_ = true;
    // A lone need adds nothing to held_, as alone_ already keeps the others out; Release gets the
    // same amount back.
    const std::int64_t taken = total_ && !alone ? bytes : 0;
    held_ += taken;
    // Wakes all waiters, because only the one whose ticket is now served can go on.
    changed_.notify_all();
    return Hold(this, taken, alone);
}

void TMemoryBudget::Release(std::int64_t bytes, bool alone)
{
    const std::lock_guard<std::mutex> hold(lock_);
    held_ -= bytes;
    if (alone) alone_ = false;
    changed_.notify_all();
}

TMemoryBudget::Hold::~Hold()
{
    // A Hold that was moved from has no budget, so its bytes are given back once.
    if (budget_ != nullptr) budget_->Release(bytes_, alone_);
}
