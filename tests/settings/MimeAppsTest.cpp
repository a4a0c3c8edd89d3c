// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/MimeApps.h"

#include <gtest/gtest.h>

namespace {

constexpr char Type[] = "application/x-glimora-list";
constexpr char Ours[] = "ours.desktop";

TEST(MimeApps, SetDefaultPutsOursFirstAndKeepsTheRest)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"", "[Default Applications]\napplication/x-glimora-list=ours.desktop;\n"},
        {"[Added Associations]\ntext/plain=vim.desktop;",
         "[Added Associations]\ntext/plain=vim.desktop;\n\n"
         "[Default Applications]\napplication/x-glimora-list=ours.desktop;\n"},
        // Added at the end of the defaults group, not after the next group's lines.
        {"[Default Applications]\ntext/plain=vim.desktop;\n\n[Added Associations]\nimage/png=a.desktop;\n",
         "[Default Applications]\ntext/plain=vim.desktop;\napplication/x-glimora-list=ours.desktop;\n\n"
         "[Added Associations]\nimage/png=a.desktop;\n"},
        // The previous choice follows ours, so removing ours gives it back; ours is not doubled.
        {"[Default Applications]\napplication/x-glimora-list = other.desktop;ours.desktop\n",
         "[Default Applications]\napplication/x-glimora-list=ours.desktop;other.desktop;\n"},
        // The same type in another group is not a default.
        {"[Added Associations]\napplication/x-glimora-list=other.desktop;\n[Default Applications]\n",
         "[Added Associations]\napplication/x-glimora-list=other.desktop;\n[Default Applications]\n"
         "application/x-glimora-list=ours.desktop;\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(mimeapps::SetDefault(c.before, Type, Ours), c.after) << c.before;
}

TEST(MimeApps, RemoveDefaultTakesOnlyOurs)
{
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"# kept\n[Default Applications]\napplication/x-glimora-list=ours.desktop;\ntext/plain=vim.desktop;\n",
         "# kept\n[Default Applications]\ntext/plain=vim.desktop;\n"},
        {"[Default Applications]\napplication/x-glimora-list=ours.desktop;other.desktop;\n",
         "[Default Applications]\napplication/x-glimora-list=other.desktop;\n"},
        // The user gave the type to another program: left exactly as it was.
        {"[Default Applications]\napplication/x-glimora-list=other.desktop;",
         "[Default Applications]\napplication/x-glimora-list=other.desktop;"},
        {"[Added Associations]\napplication/x-glimora-list=ours.desktop;",
         "[Added Associations]\napplication/x-glimora-list=ours.desktop;"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(mimeapps::RemoveDefault(c.before, Type, Ours), c.after) << c.before;
}

}  // namespace
