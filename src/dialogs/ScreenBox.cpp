// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/ScreenBox.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

void Bind(TForm*, QComboBox*, TScreenChoice&) {}

void Show(QComboBox* box, const TScreenChoice& choice)
{
    box->clear();
    box->addItem(QStringLiteral("The main window's screen"), QString());
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int place = 0; place < screens.size(); ++place) {
        const QScreen* screen = screens[place];
        const QSize size = screen->size();
        box->addItem(
            QStringLiteral("%1: %2 (%3 x %4)").arg(place + 1).arg(screen->name()).arg(size.width()).arg(size.height()),
            TScreenChoice{screen->name(), place}.ToText());
    }
    const int chosen = ChooseScreen(ScreenNames(), choice);
    if (chosen >= 0) {
        box->setCurrentIndex(chosen + 1);
    } else if (choice.Chosen()) {
        const QString name = choice.name.isEmpty() ? QStringLiteral("screen %1").arg(choice.place + 1) : choice.name;
        box->addItem(name + QStringLiteral(" (not connected)"), choice.ToText());
        box->setCurrentIndex(box->count() - 1);
    } else {
        box->setCurrentIndex(0);
    }
}

void Take(QComboBox* box, TScreenChoice& field)
{
    field = TScreenChoice::FromText(box->currentData().toString());
}
