// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Descriptor.h"

#include <string>

// The folders of the thumbnail cache, opened one at a time relative to the folder above and never
// through a symbolic link, so that nobody can redirect what the cache writes or reads. The cache
// is private to its user: folders are made 0700 and the "GLMcache" folder itself is made so
// whenever it is opened, which keeps everything below it out of other users' reach.
namespace cachefolders {

// The folder holding the cache file of the picture at fullPath (absolute and normal), under
// cacheRoot (the user's own cache folder, ending in "/", made 0700 where missing). Missing
// folders are made; a link where a folder belongs is replaced by one. Empty when the folder
// cannot be had: it cannot be made or opened, a file other than a link stands in its place, or
// it belongs to another user.
Descriptor OpenFolderOf(const std::string& cacheRoot, const std::string& fullPath);

}  // namespace cachefolders
