// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Accessibility.h"

#include "platform/Form.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* DialogRole(const QString& className, QObject* object)
{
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
    QAccessible::installFactory(DialogRole);
}
