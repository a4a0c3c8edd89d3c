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

    // The taskbar text; also the caption of the program's own message boxes.
    QString Title() const { return applicationDisplayName(); }
    void SetTitle(const QString& title) { setApplicationDisplayName(title); }

    // The help pages the help commands open.
    std::string HelpFile;

    // Shows the error box for an error that reached the event loop.
    static void HandleException(const std::exception& error);
};

TApplication* Application();
