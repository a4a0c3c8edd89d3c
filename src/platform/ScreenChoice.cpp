// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/ScreenChoice.h"

#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>

// Turns a screen choice into text and back, and finds the screen it means among those present. The
// text counts places from 1, so 0 marks a name kept without a place. ChosenScreen searches the
// current list at each call, as places change.
QString TScreenChoice::ToText() const
{
    if (!Chosen()) return {};
    return QString::number(place + 1) + ":" + name;
}

TScreenChoice TScreenChoice::FromText(const QString& text)
{
    // The first colon splits, so a name may hold colons itself: "2:DP:1" gives place 1 and the
    // name "DP:1".
    const qsizetype colon = text.indexOf(':');
    if (colon < 0) return {};
    bool ok = false;
    const int counted = text.left(colon).toInt(&ok);
    if (!ok || counted < 0) return {};
    TScreenChoice choice{text.mid(colon + 1), counted - 1};
    return choice.Chosen() ? choice : TScreenChoice{};
}

int ChooseScreen(const std::vector<QString>& names, const TScreenChoice& choice)
{
    const int count = int(names.size());
    if (choice.name.isEmpty()) return choice.place >= 0 && choice.place < count ? choice.place : -1;
    int best = -1;
    for (int i = 0; i < count; ++i) {
        // With place -1 the distance is i + 1, which grows along the list, so the first match
        // stays best.
        if (names[size_t(i)] != choice.name) continue;
        // Nearest to the kept place; of two as near, the earlier. Without a place, the first.
        if (best < 0 || std::abs(i - choice.place) < std::abs(best - choice.place)) best = i;
    }
    return best;
}

std::vector<QString> ScreenNames()
{
    std::vector<QString> names;
    for (const QScreen* screen : QGuiApplication::screens()) names.push_back(screen->name());
    return names;
}

QScreen* ChosenScreen(const TScreenChoice& choice)
{
    const int place = ChooseScreen(ScreenNames(), choice);
    return place < 0 ? nullptr : QGuiApplication::screens().at(place);
}
