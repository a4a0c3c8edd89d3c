// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <string>
#include <vector>

namespace {

// The application's children over the accessibility interface, as a walk of the tree meets them.
std::vector<QObject*> ApplicationChildren()
{
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    std::vector<QObject*> children;
    for (int i = 0; i < application->childCount(); ++i) {
        QAccessibleInterface* child = application->child(i);
        EXPECT_NE(child, nullptr);
        if (!child) continue;
        EXPECT_EQ(application->indexOfChild(child), i);
        children.push_back(child->object());
    }
    return children;
}

bool Listed(QObject* object)
{
    const std::vector<QObject*> children = ApplicationChildren();
    return std::find(children.begin(), children.end(), object) != children.end();
}

// An open context menu is among the application's windows, as its own parent says, with its items;
// a menu bar's menu stays under its item alone, and a closed menu is listed nowhere.
TEST(AccessibleApplication, ListsTheContextMenuOpenNow)
{
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("&Open..."));
    QMenu context(&window);
    context.addAction(QStringLiteral("&Full screen view"));
    context.addSeparator();
    context.addAction(QStringLiteral("Re&move slide  ..."));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(Listed(&window));
    EXPECT_FALSE(Listed(&context)) << "not open yet";

    context.popup(window.mapToGlobal(QPoint(20, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&context));
    ASSERT_TRUE(Listed(&context));
    EXPECT_TRUE(Listed(&window)) << "the windows stay";
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(&context);
    EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
    EXPECT_EQ(menu->parent(), QAccessible::queryAccessibleInterface(qApp));
    std::vector<QString> items;
    for (int i = 0; i < menu->childCount(); ++i) items.push_back(menu->child(i)->text(QAccessible::Name));
    EXPECT_EQ(items, (std::vector<QString>{"Full screen view", "", "Remove slide  ..."}));
    context.hide();
    EXPECT_FALSE(Listed(&context)) << "closed";

    file->popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(file));
    EXPECT_FALSE(Listed(file)) << "reached through its item in the menu bar";
    file->hide();
}

}  // namespace
