// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Adding pictures without dragging: from a file dialog or a folder dialog, appended as a drop of
// the same files or folder appends them; and the hint on the empty window that says so.
#include "app/MainForm.h"

#include "imaging/PictureKind.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "slides/SlideGridView.h"

#include <QEvent>
#include <QLabel>

QString TFormMain::PictureFilter()
{
    QString patterns;
    for (const std::string& extension : picturekind::Extensions())
        patterns += (patterns.isEmpty() ? "*" : " *") + QString::fromStdString(extension);
    return "Pictures (" + patterns + ")|" + patterns + "|All files (*.*)|*.*";
}

void TFormMain::AddPictures1Click()
{
    const std::vector<std::string> files = ChooseFiles(AddPicturesDialog, "add");
    if (files.empty()) return;
    DropFiles(files);
}

void TFormMain::AddFolder1Click()
{
    const auto folder = ChooseFile(AddFolderDialog, "add");
    if (!folder) return;
    DropFiles({*folder});
}

void TFormMain::EnableShowItemsWhenShowable()
{
    if (SlideList.Count() > 0 && !SlideListFileName.empty()) SetShowItemsEnabled(true);
}

namespace {

// A label that stays blank while the list has slides: the tiles of a long open are painted one by
// one before the window gets round to hiding the hint, and would otherwise show it over them.
class TStartHint final : public QLabel {
public:
    TStartHint(const QString& text, const TSlideList& list, QWidget* parent)
        : QLabel(text, parent), list_(list)
    {
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (list_.Count() == 0) QLabel::paintEvent(event);
    }

private:
    const TSlideList& list_;
};

}  // namespace

void TFormMain::CreateStartHint()
{
    StartHint = new TStartHint("To start, drop pictures or folders here, or choose File > Add pictures...", SlideList,
                               ScrollBoxSorter->viewport());
    StartHint->setAlignment(Qt::AlignCenter);
    StartHint->setForegroundRole(QPalette::PlaceholderText);
    // Drops and clicks go through to the grid beneath.
    StartHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    PlaceStartHint();
}

void TFormMain::PlaceStartHint()
{
    const bool empty = SlideList.Count() == 0;
    const QRect area(QPoint(0, 0), ScrollBoxSorter->viewport()->size());
    if (empty && StartHint->geometry() != area) StartHint->setGeometry(area);
    if (StartHint->isVisibleTo(ScrollBoxSorter) == empty) return;
    StartHint->setVisible(empty);
    if (empty) StartHint->raise();
}

// Whatever changes the number of slides (an open, a drop, a removal, a close) repaints the grid,
// and every repaint of the window starts with this request: the hint follows the list from here
// without each command having to remember it.
bool TFormMain::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest)
        RunGuarded([this] { PlaceStartHint(); });
    return TForm::event(event);
}
