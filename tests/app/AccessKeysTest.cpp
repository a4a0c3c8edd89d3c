// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SorterFixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The letter after the "&" of a caption, lower-cased; none when the caption has no access key.
QChar AccessKey(const QString& caption)
{
    for (qsizetype i = caption.indexOf('&'); i >= 0 && i + 1 < caption.size(); i = caption.indexOf('&', i + 2))
        if (caption[i + 1] != '&') return caption[i + 1].toLower();
    return {};
}

// Within a menu each access key leads to one item, or the key would only move between them.
TEST_F(Sorter, AccessKeysAreOnePerItemInEveryMenu)
{
    std::vector<std::pair<QString, QMenu*>> menus;
    for (QAction* entry : form->MainMenu1->actions()) menus.emplace_back(entry->text(), entry->menu());
    menus.emplace_back("tile menu", form->PopupMenuSlide);
    menus.emplace_back("menu bar", nullptr);
    for (const auto& [name, menu] : menus) {
        SCOPED_TRACE(name.toStdString());
        const QList<QAction*> items = menu ? menu->actions() : form->MainMenu1->actions();
        std::map<QChar, QString> taken;
        for (const QAction* item : items) {
            if (item->isSeparator()) continue;
            const QChar key = AccessKey(item->text());
            // An item may have none ("Sort by filename" never had one).
            if (key.isNull()) continue;
            const auto [where, fresh] = taken.emplace(key, item->text());
            EXPECT_TRUE(fresh) << item->text().toStdString() << " and " << where->second.toStdString();
        }
    }
    // Every command of the tile menu can be reached from the keyboard once the menu is open.
    for (const QAction* item : form->PopupMenuSlide->actions()) {
        if (item->isSeparator()) continue;
        EXPECT_FALSE(AccessKey(item->text()).isNull()) << item->text().toStdString();
    }
}

}  // namespace
