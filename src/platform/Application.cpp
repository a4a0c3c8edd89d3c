// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Application.h"

#include "platform/Accessibility.h"
#include "platform/Guarded.h"
#include "platform/Prompts.h"

// Runs the Qt application and turns errors that escape event handling into an error box. Qt
// delivers events through notify, which passes a caught error to ReportEscapedError. That function
// rethrows it to learn its type and hands a std::exception on to HandleException for its text.
TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallAccessibleRoles();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportEscapedError(std::current_exception());
    }
    return true;
}

void ReportEscapedError(std::exception_ptr error) noexcept
{
    try {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& escaped) {
            TApplication::HandleException(escaped);
        } catch (...) {
            ShowError(QStringLiteral("Unexpected error"));
        }
    } catch (...) {
        // The report itself failed (no memory for the box): nothing more can be told.
    }
}

void TApplication::HandleException(const std::exception& error)
{
    ShowError(QString::fromLocal8Bit(error.what()));
}

TApplication* Application()
{
    // Null before the application object exists, or when it is of another class.
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}
