// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/StateFile.h"

#include "platform/Executable.h"
#include "platform/OwnFolders.h"
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <algorithm>
#include <charconv>
#include <exception>

namespace statefile {

namespace {

// Far beyond what the file holds; a damaged file of any size is read no further than this.
constexpr size_t LargestFile = 1 << 20;

// The limit of a window's coordinates and size: anything beyond is a damaged value.
constexpr int LargestCoordinate = 1 << 20;

const std::vector<std::string> DialogNames{"open", "save", "add"};

std::optional<int> Number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < -LargestCoordinate || value > LargestCoordinate) return std::nullopt;
    return value;
}

std::optional<QRect> Place(std::string_view text)
{
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        const size_t comma = i < 3 ? text.find(',') : text.size();
        if (comma == std::string_view::npos) return std::nullopt;
        const auto number = Number(text.substr(0, comma));
        if (!number) return std::nullopt;
        numbers[i] = *number;
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    if (numbers[2] <= 0 || numbers[3] <= 0) return std::nullopt;
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// Paths are kept whole and absolute; one that a line cannot hold is not kept at all.
bool Keepable(const std::string& path)
{
    return path.starts_with('/') && path.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

TRememberedState Parse(std::string_view text)
{
    TRememberedState state;
    text = text.substr(0, LargestFile);
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // A file that went through an editor of another system still reads.
        if (line.ends_with('\r')) line.remove_suffix(1);
        text.remove_prefix(std::min(end + 1, text.size()));
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, equals);
        const std::string value(line.substr(equals + 1));
        if (key == "window") {
            if (auto place = Place(value)) state.windowPlace = place;
        } else if (key == "maximized") {
            if (value == "0" || value == "1") state.maximized = value == "1";
        } else if (key.starts_with("folder.")) {
            const std::string name(key.substr(7));
            if (std::ranges::find(DialogNames, name) != DialogNames.end() && Keepable(value))
                state.folders[name] = value;
        } else if (key == "recent") {
            const bool seen = std::ranges::find(state.recentLists, value) != state.recentLists.end();
            if (Keepable(value) && !seen && state.recentLists.size() < TRememberedState::RecentCount)
                state.recentLists.push_back(value);
        }
    }
    return state;
}

std::string Format(const TRememberedState& state)
{
    std::string text;
    if (const auto& place = state.windowPlace)
        text += "window=" + std::to_string(place->x()) + "," + std::to_string(place->y()) + "," +
                std::to_string(place->width()) + "," + std::to_string(place->height()) + "\n";
    text += std::string("maximized=") + (state.maximized ? "1" : "0") + "\n";
    for (const auto& [name, folder] : state.folders)
        if (Keepable(folder)) text += "folder." + name + "=" + folder + "\n";
    for (const std::string& list : state.recentLists)
        if (Keepable(list)) text += "recent=" + list + "\n";
    return text;
}

std::vector<std::string> WithRecent(std::vector<std::string> recent, const std::string& list)
{
    std::erase(recent, list);
    recent.insert(recent.begin(), list);
    if (recent.size() > TRememberedState::RecentCount) recent.resize(TRememberedState::RecentCount);
    return recent;
}

std::string DefaultPath()
{
    const std::string name = paths::ChangeFileExtToNone(executable::StoredName(executable::Path()));
    return paths::UserStateFolder() + "Orvessa/" + name + ".state";
}

}  // namespace statefile

namespace {

// The lists a user opened are theirs alone.
constexpr unsigned StateMode = 0600;

// The state's folder is kept as the thumbnail cache's are: ours alone and private, and never
// reached through a link, so nobody can redirect what is written there or read from there.
Descriptor OpenStateFolder(const std::string& path)
{
    return ownfolders::OpenPrivateFolder(paths::ExtractFilePath(path));
}

}  // namespace

TStateFile::TStateFile(std::string path) : path_(std::move(path))
{
    std::string text;
    try {
        // Without blocking, and regular files only: a FIFO at the path cannot hold up the start.
        if (const Descriptor folder = OpenStateFolder(path_))
            paths::ReadRegularFileAt(
                folder.get(), paths::ExtractFileName(path_),
                [&](std::string_view piece) {
                    text += piece;
                    return text.size() < statefile::LargestFile;
                },
                path_);
    } catch (const std::exception&) {
        // Unreadable: nothing is remembered.
    }
    State = statefile::Parse(text);
}

void TStateFile::Save() const
{
    try {
        const Descriptor folder = OpenStateFolder(path_);
        if (!folder) return;
        const std::string name = paths::ExtractFileName(path_);
        // A FIFO, a device or a folder where the file belongs was put there by someone on purpose
        // and is left alone; a link is replaced, never written through.
        struct stat found {};
        if (fstatat(folder.get(), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(found.st_mode) &&
            !S_ISLNK(found.st_mode))
            return;
        paths::WriteFileAtomicallyAt(folder.get(), name, statefile::Format(State), StateMode, path_);
    } catch (const std::exception&) {
        // Not kept this time; the next change tries again.
    }
}
