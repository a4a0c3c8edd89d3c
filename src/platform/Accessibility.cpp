// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Accessibility.h"

#include "platform/Form.h"

#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QApplication>
#include <QMenu>

namespace {

// The application's windows as Qt lists them, then the context menus open now.
class TAccessibleApplication : public QAccessibleApplication {
public:
    int childCount() const override { return int(Children().size()); }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(Children().indexOf(child->object())) : -1;
    }

    QAccessibleInterface* child(int index) const override
    {
        const QObjectList children = Children();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index))
                                                     : nullptr;
    }

private:
    QObjectList Children() const
    {
        QObjectList children;
        for (int i = 0; i < QAccessibleApplication::childCount(); ++i)
            if (QAccessibleInterface* window = QAccessibleApplication::child(i)) children.append(window->object());
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* menu = qobject_cast<QMenu*>(widget);
            if (!menu || !menu->isVisible() || children.contains(menu)) continue;
            // A menu bar's menu or a submenu names its item as its parent and is reached through it.
            const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
            const QAccessibleInterface* parent = accessible ? accessible->parent() : nullptr;
            if (parent && parent->role() == QAccessible::Application) children.append(menu);
        }
        return children;
    }
};

QAccessibleInterface* AccessibleRoles(const QString& className, QObject* object)
{
    // Asked for the application object first under its own class's name.
    if (object && object == QCoreApplication::instance()) return new TAccessibleApplication;
    // Asked once per class of the object's hierarchy; answering at TForm covers every window.
    if (className != QLatin1String("TForm")) return nullptr;
    auto* form = qobject_cast<TForm*>(object);
    if (!form || form->windowType() != Qt::Dialog) return nullptr;
    return new QAccessibleWidget(form, QAccessible::Dialog);
}

}  // namespace

void InstallAccessibleRoles()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(AccessibleRoles);
}
