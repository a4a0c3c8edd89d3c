// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The Edit menu: undo and redo of every change of the list in memory.
#include "app/MainForm.h"

#include "slides/SlideGridView.h"

#include <QMenu>
#include <QMenuBar>

void TFormMain::CreateEditMenu()
{
    QMenu* edit = MainMenu1->addMenu("&Edit");
    Undo1 = AddCommand(edit, "&Undo", &TFormMain::Undo1Click);
    Redo1 = AddCommand(edit, "&Redo", &TFormMain::Redo1Click);
    Undo1->setShortcuts(QKeySequence::Undo);
    // Ctrl+Y as well as the desktop's own redo keys, as most editors take it.
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& key : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        if (!redo.contains(key)) redo.append(key);
    Redo1->setShortcuts(redo);
    SlideModel.RecordInto(&History);
    History.OnChange = [this] { UpdateEditMenu(); };
    UpdateEditMenu();
}

void TFormMain::UpdateEditMenu()
{
    const auto name = [](const QString& command, const std::string& step) {
        return step.empty() ? command : command + " " + QString::fromStdString(step);
    };
    Undo1->setEnabled(History.CanUndo());
    Undo1->setText(name("&Undo", History.UndoName()));
    Redo1->setEnabled(History.CanRedo());
    Redo1->setText(name("&Redo", History.RedoName()));
}

void TFormMain::Undo1Click()
{
    StopOpening();
    if (History.Undo(SlideModel)) AfterHistoryStep();
}

void TFormMain::Redo1Click()
{
    StopOpening();
    if (History.Redo(SlideModel)) AfterHistoryStep();
}

void TFormMain::AfterHistoryStep()
{
    ListChanged = !History.AtSaved();
    ArrangeSlides();
    EnableShowItemsWhenShowable();
    // The tiles that changed are shown where the user is working, not wherever the view was.
    const QModelIndex current = ScrollBoxSorter->currentIndex();
    if (current.isValid()) ScrollBoxSorter->scrollTo(current);
}
