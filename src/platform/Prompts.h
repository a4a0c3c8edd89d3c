// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// Results a window or a message box returns, with the values the rest of the program compares.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Buttons of a message box, combined as flags.
enum MessageButton { mbOK = 1, mbYes = 2, mbNo = 4, mbCancel = 8 };

enum class MessageKind { Plain, Information, Warning, Error, Question };

struct MessageRequest {
    QString caption;
    QString text;
    int buttons = mbOK;
    int defaultButton = mbOK;
    MessageKind kind = MessageKind::Plain;
};

struct FileDialogRequest {
    // OpenFiles chooses any number of existing files, Folder one existing folder.
    enum Mode { Open, Save, OpenFiles, Folder };
    Mode mode = Open;
    QString caption;
    QString filter;       // "Description|pattern|Description|pattern"
    QString initialName;  // shown in the name field
    QString defaultExt;   // added to a typed name without extension while the first filter is chosen
    QString directory;
};

// Every question and report the program puts to the user goes through one Prompts object, so the
// texts are the same on screen and in tests.
class Prompts {
public:
    virtual ~Prompts() = default;
    // Returns the ModalResult of the button chosen.
    virtual int Message(const MessageRequest& request) = 0;
    // Returns the chosen file's (or folder's) full path, or nothing when the user cancels.
    virtual std::optional<std::string> FileDialog(const FileDialogRequest& request) = 0;
    // For OpenFiles: the chosen files' full paths in the order the dialog gives them; none when
    // the user cancels.
    virtual std::vector<std::string> FilesDialog(const FileDialogRequest& request) = 0;

    // The Prompts in use; Qt's dialogs unless a test installed its own.
    static Prompts& Current();
    // Installs prompts (not owned); nullptr goes back to Qt's dialogs.
    static void Install(Prompts* prompts);
};

// Shortcuts for the common boxes.
int ShowMessage(const QString& text);  // plain, OK only, captioned with the application title
void ShowError(const QString& text);   // error box, OK only

// Qt's message boxes and file dialogs.
class QtPrompts final : public Prompts {
public:
    int Message(const MessageRequest& request) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    std::vector<std::string> FilesDialog(const FileDialogRequest& request) override;
};

// Records every request and answers from queues; an empty queue answers with the default button
// (or a cancelled dialog), so an unexpected question never blocks a test.
class ScriptedPrompts final : public Prompts {
public:
    ScriptedPrompts();   // installs itself
    ~ScriptedPrompts() override;  // restores Qt's dialogs

    std::vector<MessageRequest> messages;
    std::vector<FileDialogRequest> dialogs;
    std::deque<int> answers;                              // ModalResult values
    std::deque<std::optional<std::string>> dialogAnswers;  // chosen paths
    std::deque<std::vector<std::string>> filesAnswers;     // chosen files of FilesDialog

    int Message(const MessageRequest& request) override;
    std::optional<std::string> FileDialog(const FileDialogRequest& request) override;
    std::vector<std::string> FilesDialog(const FileDialogRequest& request) override;
};
