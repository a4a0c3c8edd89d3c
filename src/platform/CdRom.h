// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace cdrom {

// The mount point of the first mounted optical drive, or "" when none is mounted.
std::string FirstMountPoint();

// The same rule applied to the text of a mount table (/proc/mounts format).
std::string FirstMountPointIn(const std::string& mountTable);

}  // namespace cdrom
