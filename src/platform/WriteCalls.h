// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The system calls by which a whole-or-nothing write puts its file in place: flushing the
// temporary, naming it and renaming it over the target. Each failure must leave the old file as it
// was and no temporary behind; tests put failing calls in their stead to see that it does.
namespace paths {

struct WriteCalls {
    int (*fsync)(int fd);
    int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
    int (*renameat)(int fromFolder, const char* from, int toFolder, const char* to);
};

// The calls every atomic write makes; the system's own unless a test changed them.
WriteCalls& AtomicWriteCalls();

}  // namespace paths
