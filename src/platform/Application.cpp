#include "platform/Application.h"

#include "platform/Prompts.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleException(error);
    } catch (...) {
        ShowError(QStringLiteral("Unexpected error"));
    }
    return true;
}

void TApplication::HandleException(const std::exception& error)
{
    ShowError(QString::fromLocal8Bit(error.what()));
}

TApplication* Application()
{
    return qobject_cast<TApplication*>(QCoreApplication::instance());
}
