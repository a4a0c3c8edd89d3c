// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/AboutForm.h"
#include "dialogs/JPEGImageProperties.h"
#include "dialogs/Options.h"

#include "platform/SpinEdit.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>

namespace {

QAccessible::Role RoleOf(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

// A screen reader tells a dialog from a window by its role; our windows are plain widgets.
TEST(AccessibleDialogs, DialogsHaveTheDialogRole)
{
    TFormOptions options;
    TAboutBox1 about;
    TFormProperties properties;
    TForm window;
    EXPECT_EQ(RoleOf(&options), QAccessible::Dialog);
    EXPECT_EQ(RoleOf(&about), QAccessible::Dialog);
    EXPECT_EQ(RoleOf(&properties), QAccessible::Dialog);
    EXPECT_NE(RoleOf(&window), QAccessible::Dialog) << "a window that is no dialog";
    EXPECT_NE(RoleOf(options.Label3), QAccessible::Dialog) << "a part of a dialog";
}

TEST(AccessibleDialogs, TheIntervalBoxIsNamedByItsLabel)
{
    TFormOptions options;
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(options.SpinEditAutoTimerInterval);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::SpinBox);
    EXPECT_EQ(box->text(QAccessible::Name), "Interval (seconds)");
    EXPECT_EQ(options.Label3->buddy(), options.SpinEditAutoTimerInterval);
}

}  // namespace
