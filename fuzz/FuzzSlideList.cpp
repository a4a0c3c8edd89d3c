// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Reads arbitrary bytes as a slide list, writes what it read and reads that again: the second
// reading must give the same entries, and writing them once more the same bytes.
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "slides/SlideList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A folder of pictures that the fuzzer's lines can name; "cd" stands for the optical drive.
struct Workspace {
    std::string root;

    Workspace()
    {
        // Every save syncs: a memory file system keeps that cheap where there is one.
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::string folder = std::string(base) + "/glimora-fuzz-XXXXXX";
        if (mkdtemp(folder.data()) == nullptr) std::abort();
        root = folder + "/";
        for (const char* sub : {"s", "cd", "cd/s", "S"}) mkdir((root + sub).c_str(), 0755);
        for (const char* name : {"a.jpg", "  lead.jpg", "trail.jpg  ", "b c.png", "s/e.jpg", "S/e.jpg", "cd/s/f.jpg",
                                 "cd/a.jpg", "\xe9t\xe9.jpg"})
            paths::WriteFileAtomically(root + name, "x");
    }
    ~Workspace() { std::filesystem::remove_all(root); }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
};

// Bare names and relative paths land in the workspace while it is the current directory; libFuzzer
// reads its corpus by the paths it was given, so the directory goes back after each input.
class InFolder {
public:
    explicit InFolder(const std::string& folder) : previous_(open(".", O_RDONLY | O_DIRECTORY))
    {
        if (previous_ < 0 || chdir(folder.c_str()) != 0) std::abort();
    }
    ~InFolder()
    {
        if (fchdir(previous_) != 0) std::abort();
        close(previous_);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    int previous_;
};

std::vector<std::string> Entries(const TSlideList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Strings(i));
    return entries;
}

std::string Contents(const std::string& path)
{
    std::string bytes;
    paths::ReadRegularFile(path, [&](std::string_view piece) {
        bytes += piece;
        return true;
    });
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Workspace workspace;
    static ScriptedPrompts prompts;  // every question takes its default answer
    prompts.messages.clear();

    const std::string input = workspace.root + "in.glm";
    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr) std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const InFolder inWorkspace(workspace.root);

    TSlideList first;
    first.CDDrive = workspace.root + "cd";
    first.LoadFromFile(input);
    first.SaveToFile(workspace.root + "first.glm");
    const std::string written = Contents(workspace.root + "first.glm");

    TSlideList again;
    again.CDDrive = first.CDDrive;
    if (!again.LoadFromFile(workspace.root + "first.glm") || Entries(again) != Entries(first)) std::abort();
    again.SaveToFile(workspace.root + "again.glm");
    if (Contents(workspace.root + "again.glm") != written) std::abort();
    return 0;
}
