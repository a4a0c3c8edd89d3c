// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdio>
#include <memory>
#include <string>

using PictureFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A picture file opened for reading, its size in bytes in size. Throws Exception("Error Opening
// File <name>!") when it cannot be opened or is no regular file: a folder opens for reading too,
// but holds no bytes to read.
PictureFile OpenPictureFile(const std::string& fileName, long long& size);

// Reads a picture file whole into bytes, over what they held: within their memory when it is
// enough, and writing each byte once. Throws as OpenPictureFile does, and Exception("File too
// large to be a picture: <name>") past 1 GiB, which no picture we could show needs.
void ReadPictureFile(const std::string& fileName, std::string& bytes);
