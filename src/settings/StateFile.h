// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the program remembers of the way it was used, apart from its settings: the main
// window's place, the folders its dialogs were last in, and the lists opened last.
struct TRememberedState {
    // The window's place and size when not maximized, in desktop coordinates.
    std::optional<QRect> windowPlace;
    bool maximized = false;
    // A dialog's name ("open", "save", "add") and the folder it was last in.
    std::map<std::string, std::string> folders;
    // The lists opened or saved last, the latest first; at most RecentCount.
    std::vector<std::string> recentLists;

    static constexpr size_t RecentCount = 8;
    bool operator==(const TRememberedState&) const = default;
};

namespace statefile {

// One "key=value" line per item. Every line stands alone: a line that is damaged, unknown or
// out of range is passed over, so a damaged file costs only what it held.
TRememberedState Parse(std::string_view text);
std::string Format(const TRememberedState& state);

// The list put first among the recent ones, once, keeping at most RecentCount.
std::vector<std::string> WithRecent(std::vector<std::string> recent, const std::string& list);

// $XDG_STATE_HOME/Orvessa/NAME.state, NAME being the executable's name as the settings' is.
std::string DefaultPath();

}  // namespace statefile

// The state file: read when made, written whole each time Save is called. Neither a missing or
// unreadable file nor a failed write is ever reported: what is remembered is a convenience. Its
// folder is the user's own and private; what stands at the path is never read or written through
// a link, and neither blocks on a FIFO: only a regular file is read, and one is written in place
// of a link, never of a FIFO or a device.
class TStateFile {
public:
    explicit TStateFile(std::string path);

    TRememberedState State;
    void Save() const;

private:
    std::string path_;
};
