#include "platform/AppCursor.h"

#include <QApplication>
#include <QCursor>

namespace {

TCursor current = crDefault;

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
    if (cursor == crDefault)
        QApplication::restoreOverrideCursor();
    else if (current == crDefault)
        QApplication::setOverrideCursor(QCursor(ShapeOf(cursor)));
    else
        QApplication::changeOverrideCursor(QCursor(ShapeOf(cursor)));
    current = cursor;
}
