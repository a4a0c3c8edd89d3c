// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>

// The memory that thumbnail makers running side by side share. Each picture is bounded on its
// own, but several large ones at once could ask for more than the process may have: each takes
// what its header says it needs before it decodes, and waits while the others hold too much.
namespace memorybudget {

// What limits the memory of this process, read from the system.
struct Facts {
    std::optional<std::int64_t> addressSpaceLimit;  // RLIMIT_AS
    std::int64_t addressSpaceUsed = 0;              // the process's virtual size
    std::optional<std::int64_t> groupHeadroom;      // the least memory.max - memory.current of its cgroups
    std::optional<std::int64_t> available;          // MemAvailable
};
Facts ReadFacts();

// The least of what the facts leave; nothing when none of them limits.
std::optional<std::int64_t> Headroom(const Facts& facts);

}  // namespace memorybudget

class TMemoryBudget {
public:
    // total: the bytes to share; nothing for no limit.
    explicit TMemoryBudget(std::optional<std::int64_t> total = std::nullopt) : total_(total) {}
    // Only while nothing is held.
    void SetTotal(std::optional<std::int64_t> total);

    // Bytes held from Take until this goes.
    class Hold {
    public:
        Hold(Hold&& other) noexcept : budget_(other.budget_), bytes_(other.bytes_), alone_(other.alone_)
        {
            other.budget_ = nullptr;
        }
        Hold& operator=(Hold&&) = delete;
        ~Hold();

    private:
        friend class TMemoryBudget;
        Hold(TMemoryBudget* budget, std::int64_t bytes, bool alone) : budget_(budget), bytes_(bytes), alone_(alone) {}
        TMemoryBudget* budget_;
        std::int64_t bytes_;
        bool alone_;
    };
    // Waits until the bytes fit beside what others hold, in the order the requests came. A need
    // beyond the whole budget waits until nothing else is held and then holds all of it: such a
    // picture is tried alone, and fails only if it cannot be had even so.
    Hold Take(std::int64_t bytes);

private:
    void Release(std::int64_t bytes, bool alone);

    std::optional<std::int64_t> total_;
    std::mutex lock_;
    std::condition_variable changed_;
    std::int64_t held_ = 0;
    // A need beyond the whole budget is being met, with nothing beside it.
    bool alone_ = false;
    std::uint64_t nextTicket_ = 0;
    std::uint64_t serving_ = 0;
};
