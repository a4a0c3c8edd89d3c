// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ScreenChoice.h"

#include <gtest/gtest.h>

namespace {

// Checks a remembered screen choice from both sides: ChooseScreen turns it into an index in a list
// of screen names, and FromText and ToText carry it as text. A choice is a name and a zero-based
// place, with -1 for an unknown place. The name decides first and the place only settles between
// equal names; without a name the place counts alone. A result of -1 means that no screen fits.
TEST(ScreenChoice, PicksByNameThenByPlaceAndFallsBackToTheMainWindowsScreen)
{
    struct Case {
        const char* what;
        std::vector<QString> screens;
        TScreenChoice choice;
        int expected;
    };
    const std::vector<QString> laptopAndProjector = {"eDP-1", "HDMI-1"};
    // An X display without Xinerama: every screen has the same name.
    const std::vector<QString> alike = {"screen", "screen", "screen"};
    // Nearest is measured in list positions. For {"screen", "x", "screen"} and place 1, indexes 0
    // and 2 are both one step away and the earlier wins; for two screens and place 2, index 1 is
    // one step away and index 0 two.
    const std::vector<Case> cases = {
        {"nothing chosen", laptopAndProjector, {}, -1},
        {"by name where it was", laptopAndProjector, {"HDMI-1", 1}, 1},
        {"by name after the screens changed places", {"HDMI-1", "eDP-1"}, {"HDMI-1", 1}, 0},
        {"by name without a place", laptopAndProjector, {"HDMI-1", -1}, 1},
        {"a name that is absent", laptopAndProjector, {"DP-2", 1}, -1},
        {"a name that is absent from an empty list", {}, {"DP-2", 0}, -1},
        {"names alike: the kept place", alike, {"screen", 1}, 1},
        {"names alike: the last place", alike, {"screen", 2}, 2},
        {"names alike, the kept place gone: the nearest", {"screen", "screen"}, {"screen", 2}, 1},
        {"names alike without a place: the first", alike, {"screen", -1}, 0},
        {"of two as near, the earlier", {"screen", "x", "screen"}, {"screen", 1}, 0},
        {"the kept place holds another name: the nearest of the name", {"a", "b", "a"}, {"a", 1}, 0},
        {"by place alone", laptopAndProjector, {"", 1}, 1},
        {"by place alone, out of the list", laptopAndProjector, {"", 2}, -1},
        {"names are told apart by case", {"Screen"}, {"screen", 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseScreen(c.screens, c.choice), c.expected);
    }
}

TEST(ScreenChoice, KeptAsTextAndReadBackOrNothingChosen)
{
    struct Case {
        const char* text;
        TScreenChoice choice;
        const char* written;  // what the choice read is written as again
    };
    // The text counts places from one, so 2:HDMI-1 is index 1 and 0 stands for an unknown place,
    // -1. A missing, negative or unreadable number discards the name too, and 0: names neither a
    // place nor a screen; all of these give the empty choice.
    const std::vector<Case> cases = {
        {"", {}, ""},
        {"2:HDMI-1", {"HDMI-1", 1}, "2:HDMI-1"},
        {"1:screen", {"screen", 0}, "1:screen"},
        {"0:screen", {"screen", -1}, "0:screen"},
        // Only the first colon ends the place.
        {"3:DP:1", {"DP:1", 2}, "3:DP:1"},
        {"2:", {"", 1}, "2:"},
        {"HDMI-1", {}, ""},
        {"x:HDMI-1", {}, ""},
        {"-4:HDMI-1", {}, ""},
        {"0:", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TScreenChoice read = TScreenChoice::FromText(c.text);
        EXPECT_EQ(read, c.choice);
        // Rejected text is not handed back as it was: x:HDMI-1 is written again as an empty
        // string.
        EXPECT_EQ(read.ToText(), c.written);
    }
}

}  // namespace
