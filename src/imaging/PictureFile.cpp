// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PictureFile.h"

#include "platform/Exception.h"

#include <sys/stat.h>

namespace {

constexpr long long MaxFileBytes = 1LL << 30;

}  // namespace

PictureFile OpenPictureFile(const std::string& fileName, long long& size)
{
    PictureFile file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode))
        throw Exception("Error Opening File " + fileName + "!");
    size = status.st_size;
    return file;
}

void ReadPictureFile(const std::string& fileName, std::string& bytes)
{
    long long fileBytes = 0;
    const PictureFile file = OpenPictureFile(fileName, fileBytes);
    if (fileBytes > MaxFileBytes) throw Exception("File too large to be a picture: " + fileName);
    const auto size = static_cast<size_t>(fileBytes);
    // Memory a much larger file left behind goes back rather than being held for good.
    if (bytes.capacity() / 2 > size) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    bytes.resize(size);
    const size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) throw Exception("Error Opening File " + fileName + "!");
    // A file that shrank while being read is taken as far as it goes.
    bytes.resize(read);
}
