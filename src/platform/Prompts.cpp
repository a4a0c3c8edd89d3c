// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Prompts.h"

#include "platform/AppCursor.h"
#include "platform/Application.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>

#include <bit>

namespace {

// Asks the user things through message boxes and file dialogs, by way of one replaceable object.
// ShowMessage and ShowError fill in a request and pass it to Prompts::Current(), which is the
// installed object or, while there is none, a shared QtPrompts. QtPrompts turns the request into a
// modal Qt dialog and translates the answer back, while ScriptedPrompts records the request and
// answers from its queues. This pointer is borrowed, never deleted here, and has no lock, so
// whoever installs an object must take it out before the object dies.
Prompts* installed = nullptr;

int ResultOfButton(int button)
{
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbCancel: return mrCancel;
    default: return mrOk;
    }
}

// Must cover the same buttons as ResultOfButton: Message uses this mapping both to add the buttons
// and to recognise the one pressed.
QMessageBox::StandardButton QtButton(int button)
{
    switch (button) {
    case mbYes: return QMessageBox::Yes;
    case mbNo: return QMessageBox::No;
    case mbCancel: return QMessageBox::Cancel;
    default: return QMessageBox::Ok;
    }
}

// "Desc|*.a|Other|*.*" becomes Qt's "Desc (*.a);;Other (*.*)", keeping the patterns' order.
QStringList QtFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList result;
    // Takes the parts in pairs, so a last description without a pattern is dropped, and an empty
    // filter, which splits into one empty part, gives an empty list.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        // A description that already has a bracket is used as it stands, since Qt reads the
        // patterns from the brackets; adding the pattern again would show it twice.
        result << (description.contains('(') ? description : description + " (" + parts[i + 1] + ")");
    }
    return result;
}

// A message box that only its buttons can answer when it asks a question with no Cancel: Qt
// would take Escape and the close box for No there, so two presses of Escape could drop unsaved
// work without the user ever choosing No.
class AnswerBox final : public QMessageBox {
public:
    AnswerBox(Icon icon, const QString& caption, const QString& text, bool dismissable)
        : QMessageBox(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow()),
          dismissable_(dismissable)
    {
        // File names are data: a name that looks like markup is shown as it is.
        setTextFormat(Qt::PlainText);
        if (!dismissable_) setWindowFlag(Qt::WindowCloseButtonHint, false);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        RunGuarded([&] {
            // The key is accepted without reaching QMessageBox, whose own handling would close the
            // box. Other keys keep their usual effect.
            if (!dismissable_ && event->matches(QKeySequence::Cancel))
                event->accept();
            else
                QMessageBox::keyPressEvent(event);
        });
    }
    void closeEvent(QCloseEvent* event) override
    {
        RunGuarded([&] {
            // Hiding the close button is not enough, as the window manager can still ask the
            // window to close; ignoring the event keeps the box open.
            if (!dismissable_)
                event->ignore();
            else
                QMessageBox::closeEvent(event);
        });
    }

private:
    bool dismissable_;
};

}  // namespace

Prompts& Prompts::Current()
{
    // Built at the first call and kept until the program ends, so the reference stays valid when
    // another object is installed over it.
    static QtPrompts qtPrompts;
    return installed ? *installed : qtPrompts;
}

void Prompts::Install(Prompts* prompts)
{
    // The former object is not remembered; null brings the Qt dialogs back.
    installed = prompts;
}

namespace {

QString ApplicationTitle()
{
    // A message may be shown while there is no application object, so the title has a fallback.
    return Application() ? Application()->Title() : QStringLiteral("Glimora");
}

}  // namespace

int ShowMessage(const QString& text)
{
    return Prompts::Current().Message({ApplicationTitle(), text, mbOK, mbOK, MessageKind::Plain});
}

void ShowError(const QString& text)
{
    Prompts::Current().Message({ApplicationTitle(), text, mbOK, mbOK, MessageKind::Error});
}

int QtPrompts::Message(const MessageRequest& request)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.kind) {
    case MessageKind::Plain: icon = QMessageBox::NoIcon; break;
    case MessageKind::Information: icon = QMessageBox::Information; break;
    case MessageKind::Warning: icon = QMessageBox::Warning; break;
    case MessageKind::Error: icon = QMessageBox::Critical; break;
    case MessageKind::Question: icon = QMessageBox::Question; break;
    }
    // A box of one button is dismissed as that button, one with Cancel as Cancel.
    const bool single = std::popcount(unsigned(request.buttons)) == 1;
    // Yes with No counts two buttons and has no Cancel, so that box cannot be dismissed; OK alone
    // counts one and can.
    AnswerBox box(icon, request.caption, request.text, single || (request.buttons & mbCancel) != 0);
    // The buttons are tried one by one because request.buttons is a set of bits; bits outside
    // these four add nothing.
    for (int button : {mbYes, mbNo, mbOK, mbCancel})
        if (request.buttons & button) box.addButton(QtButton(button));
    box.setDefaultButton(QtButton(request.defaultButton));
    if (request.buttons & mbCancel) box.setEscapeButton(QMessageBox::Cancel);
    // A named object, so it lives until the function returns and therefore through the whole of
    // exec().
    const TNormalPointer pointer;
    const auto chosen = box.exec();
    for (int button : {mbYes, mbNo, mbOK, mbCancel})
        if (chosen == QtButton(button)) return ResultOfButton(button);
    // Reached only when exec() reports none of the four buttons: the answer is then Cancel if it
    // was offered, else the default button's result.
    return (request.buttons & mbCancel) ? mrCancel : ResultOfButton(request.defaultButton);
}

namespace {

// Runs the dialog the request asks for; the chosen paths, none when the user cancels.
QStringList RunFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.caption, request.directory);
    const QStringList filters = QtFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    const bool save = request.mode == FileDialogRequest::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    switch (request.mode) {
    case FileDialogRequest::Open: dialog.setFileMode(QFileDialog::ExistingFile); break;
    case FileDialogRequest::Save: dialog.setFileMode(QFileDialog::AnyFile); break;
    case FileDialogRequest::OpenFiles: dialog.setFileMode(QFileDialog::ExistingFiles); break;
    case FileDialogRequest::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    if (save) {
        // Replacing an existing list asks nothing, as the list commands expect.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // A name with "*" is a pattern rather than a file to preselect.
        if (!request.initialName.contains('*')) dialog.selectFile(request.initialName);
    }
    const TNormalPointer pointer;
    if (!dialog.exec()) return {};
    QStringList chosen = dialog.selectedFiles();
    // The default extension belongs to the first filter, so another chosen filter leaves the typed
    // name alone. With the extension "abc", "trip" becomes "trip.abc", while "trip.txt" already
    // has a suffix and stays.
    const bool firstFilter = filters.isEmpty() || dialog.selectedNameFilter() == filters.first();
    if (save && !chosen.isEmpty() && firstFilter && !request.defaultExt.isEmpty() &&
        QFileInfo(chosen.first()).suffix().isEmpty())
        chosen.first() += "." + request.defaultExt;
    for (QString& path : chosen) path = QFileInfo(path).absoluteFilePath();
    return chosen;
}

}  // namespace

std::optional<std::string> QtPrompts::FileDialog(const FileDialogRequest& request)
{
    const QStringList chosen = RunFileDialog(request);
    // An empty list means the user cancelled, which the caller sees as no value rather than as an
    // empty path.
    if (chosen.isEmpty()) return std::nullopt;
    return paths::FromQString(chosen.first());
}

std::vector<std::string> QtPrompts::FilesDialog(const FileDialogRequest& request)
{
    std::vector<std::string> files;
    // A cancelled dialog leaves the loop nothing to do, so the result is empty.
    for (const QString& path : RunFileDialog(request)) files.push_back(paths::FromQString(path));
    return files;
}

ScriptedPrompts::ScriptedPrompts()
{
    // From here until the destructor, what goes through Prompts::Current() comes to this object,
    // with no dialog on screen.
    Prompts::Install(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    // Puts back the Qt dialogs, not whatever was installed before, so two of these should not
    // overlap.
    Prompts::Install(nullptr);
}

int ScriptedPrompts::Message(const MessageRequest& request)
{
    messages.push_back(request);
    // Once the queue is used up, each question gets its default button: a request whose default is
    // mbNo returns mrNo. Queued answers are returned as they are, without a check that the request
    // offered such a button.
    if (answers.empty()) return ResultOfButton(request.defaultButton);
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompts::FileDialog(const FileDialogRequest& request)
{
    dialogs.push_back(request);
    // No answer left counts as a cancelled dialog, so a caller is never kept waiting.
    if (dialogAnswers.empty()) return std::nullopt;
    auto answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

std::vector<std::string> ScriptedPrompts::FilesDialog(const FileDialogRequest& request)
{
    // Both kinds of dialog are recorded in one list, in the order they were asked for, but this
    // one draws its answers from a queue of its own.
    dialogs.push_back(request);
    if (filesAnswers.empty()) return {};
    auto answer = filesAnswers.front();
    filesAnswers.pop_front();
    return answer;
}
