// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Descriptor.h"

#include <string>

// The folders where the program keeps the user's own files (the thumbnail cache, the remembered
// state), opened one at a time relative to the folder above and never through a symbolic link,
// and only when they belong to the user, so that nobody can redirect what is written there or
// read from there.
namespace ownfolders {

// The folder name inside parent: made 0700 when missing, made in place of a link. Empty when it
// cannot be had: it cannot be made or opened, a file other than a link stands in its place, or it
// belongs to another user. Another thread or program making it at the same moment is no failure.
Descriptor OpenFolder(int parent, const std::string& name);

// The folder at path (its closing "/" optional): its last part is opened as OpenFolder does and
// closed to other users when it was open to them, as an earlier version may have left it. The
// folders above are the user's, taken as the user set them up, links included; a missing one is
// made private, as the base-directory rules ask.
Descriptor OpenPrivateFolder(const std::string& path);

}  // namespace ownfolders
