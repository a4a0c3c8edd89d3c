// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/AppCursor.h"

#include <QApplication>
#include <QCursor>

namespace {

TCursor current = crDefault;
// Boxes up now; while there is one, the cursor set is remembered but not shown.
int boxesUp = 0;

Qt::CursorShape ShapeOf(TCursor cursor)
{
    return cursor == crHandPoint ? Qt::PointingHandCursor : Qt::BlankCursor;
}

}  // namespace

TCursor ApplicationCursor()
{
    return current;
}

// One entry of Qt's override-cursor stack: pushed by the first shape, changed in place by the next
// ones and popped by crDefault.
void SetApplicationCursor(TCursor cursor)
{
    if (cursor == current) return;
    if (boxesUp == 0) {
        if (cursor == crDefault)
            QApplication::restoreOverrideCursor();
        else if (current == crDefault)
            QApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
        else
            QApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
    }
    current = cursor;
}

TNormalPointer::TNormalPointer()
{
    if (boxesUp++ == 0 && current != crDefault) QApplication::restoreOverrideCursor();
}

TNormalPointer::~TNormalPointer()
{
    if (--boxesUp == 0 && current != crDefault) QApplication::setOverrideCursor(QCursor(ShapeOf(current)));
}
