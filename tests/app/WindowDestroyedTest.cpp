// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"

#include <QAbstractEventDispatcher>
#include <QSignalSpy>

#include <array>
#include <cstring>

namespace {

// An X event as the X connection hands it to the program's native event filters: 32 bytes, the
// type first, a window or resource named at `at`.
bool Deliver(std::uint8_t type, std::uint8_t detail, std::size_t at, WId window)
{
    std::array<std::uint8_t, 32> event{};
    event[0] = type;
    event[1] = detail;
    const auto id = std::uint32_t(window);
    std::memcpy(event.data() + at, &id, sizeof id);
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", event.data(), &result);
}

constexpr std::uint8_t DestroyNotify = 17;

// Another program destroys the window (Qt is not told): the program ends as a close ends it, the
// save question included; a close refused there brings the window back as a new one.
TEST_F(Sorter, AWindowDestroyedFromOutsideEndsAsACloseDoes)
{
    struct Case {
        const char* what;
        bool changed;
        bool named;  // the list has its file
        std::deque<int> answers;
        std::deque<std::optional<std::string>> saveAs;
        bool ends;
        size_t questions;
    };
    const std::vector<Case> cases = {
        {"nothing to save", false, true, {}, {}, true, 0},
        {"changed, No", true, true, {mrNo}, {}, true, 1},
        {"changed, Yes", true, true, {mrYes}, {}, true, 1},
        {"changed without a file, Yes, a name given", true, false, {mrYes}, {folder + "named.glm"}, true, 1},
        {"changed without a file, Yes, no name given", true, false, {mrYes}, {std::nullopt}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(3);
        if (!c.named) {
            form->Close1Click();
            form->DropFiles({PicturePath(0), PicturePath(1), PicturePath(2)});
        }
        if (c.changed) form->ScrollBoxSorterDragDrop(Tile(0)->index, 320, 40);
        ASSERT_EQ(form->ListChanged, c.changed);
        QSignalSpy closed(form.get(), &TForm::Closed);
        prompts.messages.clear();
        prompts.answers = c.answers;
        prompts.dialogAnswers = c.saveAs;
        const WId gone = form->internalWinId();
        ASSERT_NE(gone, 0u);

        EXPECT_FALSE(Deliver(DestroyNotify, 0, 8, gone + 1)) << "another window's end is not ours";
        QCoreApplication::processEvents();
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(closed.count(), 0);
        Deliver(DestroyNotify, 0, 8, gone);
        EXPECT_EQ(closed.count(), 0) << "nothing is done inside the X connection's handling";
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        EXPECT_EQ(prompts.messages.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(prompts.messages[0].caption, "The slide list has changed");
        }
        EXPECT_EQ(closed.count(), c.ends ? 1 : 0);
        EXPECT_EQ(form->ListChanged, !c.ends || c.answers == std::deque<int>{mrNo});
        if (c.ends && c.changed && c.answers.front() == mrYes) {
            EXPECT_EQ(form->SlideList.Strings(0), PicturePath(1));
        }
        if (!c.ends) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_NE(form->internalWinId(), gone) << "a new window in place of the one gone";
        }
        // Qt's later requests to the window gone fail; their errors (BadWindow, BadDrawable) are no news.
        EXPECT_TRUE(Deliver(0, 3, 4, gone));
        EXPECT_TRUE(Deliver(0, 9, 4, gone));
        EXPECT_FALSE(Deliver(0, 3, 4, gone + 1));
        form->show();
        prompts.answers = {mrNo};
        form->Close1Click();
    }
}

}  // namespace
