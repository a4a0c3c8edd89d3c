// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <string>

// The program's application object. An error that escapes an event handler ends that handler
// only: its message is shown in an error box and the program goes on.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The program's title, as the taskbar shows it; also the caption of its message boxes. Kept
    // apart from Qt's display name, which Qt would append to every window caption.
    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // The help pages the help commands open.
    std::string HelpFile;

    // Shows the error box for an error that reached the event loop.
    static void HandleException(const std::exception& error);

private:
    QString title_ = QStringLiteral("Glimora");
};

TApplication* Application();
