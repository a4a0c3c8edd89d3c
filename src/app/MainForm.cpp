// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainForm.h"

#include "app/DestroyedWindow.h"
#include "platform/Application.h"
#include "platform/CdRom.h"
#include "platform/Executable.h"
#include "platform/Guarded.h"
#include "platform/HelpWindow.h"
#include "platform/Paths.h"
#include "show/RunSlideShow.h"
#include "slides/SlideGridView.h"
#include "slides/ThumbnailCache.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QVBoxLayout>

// Also the prefix that SetListCaption puts before a list's file name.
const QString TFormMain::Caption = QStringLiteral("Slide Sorter");

namespace {

// Labels and patterns alternate, split by "|", the same form PictureFilter builds; the open and
// save dialogs share it.
const QString ListFilter = QStringLiteral("Slide show files (*.glm)|*.glm|All files (*.*)|*.*");

}  // namespace

TFormMain::TFormMain(std::vector<std::string> arguments, QWidget* parent)
    : TForm(parent),
      MainMenu1(new QMenuBar(this)),
      StatusBar1(new QStatusBar(this)),
      StatusPanel0(new QLabel),
      StatusPanel1(new QLabel),
      PopupMenuSlide(new QMenu(this)),
      ThumbnailCache(std::make_unique<TThumbnailCache>(paths::UserCacheFolder())),
      arguments_(std::move(arguments)),
      plainTitle_(Application()->Title())
{
    setWindowTitle(Caption);
    resize(626, 470);
    CentreOnDesktop();

    ScrollBoxSorter = new TSlideGridView(SlideModel, *ThumbnailCache, this);
    ScrollBoxSorter->viewport()->installEventFilter(this);
    ScrollBoxSorter->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ScrollBoxSorter, &QWidget::customContextMenuRequested, this, Guarded([this](QPoint point) {
                const QModelIndex slide = ScrollBoxSorter->indexAt(point);
                if (!slide.isValid()) return;
                PopupComponent = slide;
                PopupMenuSlide->popup(ScrollBoxSorter->viewport()->mapToGlobal(point));
            }));
    connect(ScrollBoxSorter, &TSlideGridView::FullScreenRequested, this, Guarded([this](const QModelIndex& slide) {
                PopupComponent = slide;
                PopupFullScreenClick();
            }));
    connect(ScrollBoxSorter, &TSlideGridView::RemoveRequested, this, Guarded([this](const QModelIndex& slide) {
                PopupComponent = slide;
                PopupRemoveSlideClick();
            }));
    connect(ScrollBoxSorter, &TSlideGridView::MoveRequested, this, Guarded([this](const QModelIndex& slide, int to) {
                StopOpening();
                MoveSlides({slide.row()}, to);
                ScrollBoxSorter->scrollTo(ScrollBoxSorter->currentIndex());
            }));

    StatusBar1->setFixedHeight(22);
    StatusBar1->setSizeGripEnabled(true);
    StatusPanel0->setFixedWidth(100);
    // The last panel reaches to the right edge: "Move slide:12 to: 30" is wider than its 50 pixels.
    StatusPanel1->setMinimumWidth(50);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ScrollBoxSorter, 1);
    layout->addWidget(StatusBar1);

    OpenDialog1 = {FileDialogRequest::Open, {}, ListFilter, "*.glm", "glm", {}};
    SaveDialog1 = {FileDialogRequest::Save, {}, ListFilter, "untitled.glm", "glm", {}};
    AddPicturesDialog = {FileDialogRequest::OpenFiles, "Add pictures", PictureFilter(), {}, {}, {}};
    AddFolderDialog = {FileDialogRequest::Folder, "Add folder", {}, {}, {}, {}};
    CreateStartHint();

    TimerLoad.setSingleShot(true);
    TimerLoad.setInterval(50);
    connect(&TimerLoad, &QTimer::timeout, this, Guarded(this, &TFormMain::TimerLoadTimer));

    CreateMenu();
    CreatePopupMenu();
    destroyedWatch_ = std::make_unique<TDestroyedWindowWatch>(*this, [this] { WindowDestroyed(); });
    FormCreate();
}

TFormMain::~TFormMain()
{
    // Runs while the grid still exists, since it empties the list through the model the grid is
    // showing.
    FormDestroy();
    // Before the list and the cache it shows; its events no longer ours while it goes.
    ScrollBoxSorter->viewport()->removeEventFilter(this);
    // Left to Qt, this child would be deleted by the QWidget destructor, which runs after members
    // such as SlideModel and ThumbnailCache are gone. The start hint, a child of the viewport,
    // goes with it before the SlideList it refers to.
    delete ScrollBoxSorter;
    ScrollBoxSorter = nullptr;
}

void TFormMain::CreateMenu()
{
    QMenu* file = MainMenu1->addMenu("&File");
    Open1 = AddCommand(file, "&Open...", &TFormMain::Open1Click);
    OpenRecent1 = file->addMenu("Open &Recent");
    // Filled as the File menu opens, so a list whose file has gone since is not offered.
    connect(file, &QMenu::aboutToShow, this, Guarded(this, &TFormMain::FillOpenRecent));
    Close1 = AddCommand(file, "&Close", &TFormMain::Close1Click);
    file->addSeparator();
    AddPictures1 = AddCommand(file, "Add &pictures...", &TFormMain::AddPictures1Click);
    AddFolder1 = AddCommand(file, "Add &folder...", &TFormMain::AddFolder1Click);
    file->addSeparator();
    SortByFilename1 = AddCommand(file, "Sort by filename", &TFormMain::SortByFilename1Click);
    SortByDateTaken1 = AddCommand(file, "Sort by date taken", &TFormMain::SortByDateTaken1Click);
    SortByModified1 = AddCommand(file, "Sort by modification time", &TFormMain::SortByModified1Click);
    Shuffle1 = AddCommand(file, "Shuffle", &TFormMain::Shuffle1Click);
    file->addSeparator();
    Save1 = AddCommand(file, "&Save", &TFormMain::Save1Click);
    SaveAs1 = AddCommand(file, "Save &As...", &TFormMain::SaveAs1Click);
    file->addSeparator();
    Exit1 = AddCommand(file, "E&xit", &TFormMain::Exit1Click);

    // Besides adding its menu between File and View, this connects History to SlideModel, so
    // changes are recorded before the first list is opened.
    CreateEditMenu();

    QMenu* view = MainMenu1->addMenu("&View");
    FullScreenGlimora1 = AddCommand(view, "&Slideshow", &TFormMain::FullScreenGlimora1Click);
    GlimoraPreview1 = AddCommand(view, "&Preview slideshow", &TFormMain::Preview1Click);
    Testcard = AddCommand(view, "&Testcard", &TFormMain::TestcardClick);
    view->addSeparator();
    Options1 = AddCommand(view, "&Options...", &TFormMain::Options1Click);
    // Off until EnableShowItemsWhenShowable finds both slides and a list file name.
    FullScreenGlimora1->setEnabled(false);
    GlimoraPreview1->setEnabled(false);

    QMenu* help = MainMenu1->addMenu("&Help");
    Contents1 = AddCommand(help, "&Contents", &TFormMain::Contents1Click);
    Index1 = AddCommand(help, "&Index", &TFormMain::Index1Click);
    help->addSeparator();
    About1 = AddCommand(help, "&About...", &TFormMain::About1Click);
}

// The handler takes no arguments, so the checked flag of triggered is dropped. The menu owns the
// returned action; the window keeps the pointer only to enable, rename or otherwise reach it.
QAction* TFormMain::AddCommand(QMenu* menu, const QString& text, void (TFormMain::*handler)())
{
    QAction* action = menu->addAction(text);
    connect(action, &QAction::triggered, this, Guarded(this, handler));
    return action;
}

void TFormMain::FormCreate()
{
    SlideListFileName.clear();
    // Only the first word names a list; without arguments the name stays empty.
    if (!arguments_.empty()) SlideListFileName = paths::ExpandFileName(arguments_.front());
    Application()->HelpFile = executable::DataFolder("help");
    SlideList.CDDrive = cdrom::FirstMountPoint();
    ListChanged = false;
    Settings.Create();
    // Needs Settings.Create before it, and comes before the timer starts so that the cache knows
    // the setting when the first tiles are made.
    ThumbnailCache->SetAutoRotate(Settings.AutoRotate->Value);
    // A timer instead of a direct open: this still runs inside the constructor, before UseWindows
    // and UseState have handed in the windows and the state file.
    TimerLoad.start();
}

void TFormMain::FormDestroy()
{
    // A place noted in the last moment before the end is still kept.
    if (placeWrite_.isActive()) SaveState();
    THelpWindow::Quit();
    Settings.Free();
    // Clearing inside Replace lets the model tell the grid that its slides are going.
    SlideModel.Replace([this] { SlideList.Clear(); });
}

void TFormMain::FormShow()
{
    setAcceptDrops(true);
}

// A close, from the close box or Escape, ends an open at once; the save question comes after.
void TFormMain::closeEvent(QCloseEvent* event)
{
    StopOpening();
    closing_ = true;
    TForm::closeEvent(event);
    closing_ = false;
    // Kept open (the user asked to save and then gave no name) after another program destroyed the
    // window: it comes back. Qt still holds the one that is gone, which is let go of for a new one.
    if (event->isAccepted() || !windowGone_) return;
    windowGone_ = false;
    QTimer::singleShot(0, this, [this] {
        hide();
        destroy();
        show();
    });
}

// The program ends as a close ends it, the save question included; a close already asking its
// question decides alone.
void TFormMain::WindowDestroyed()
{
    windowGone_ = true;
    if (!closing_) close();
}

void TFormMain::FormKeyPress(QChar key)
{
    if (key.unicode() == 27) close();
}

void TFormMain::TimerLoadTimer()
{
    TimerLoad.stop();
    // No word or one word opens the list in the window; "trip.glm x" has two and goes on to the
    // show below.
    if (arguments_.size() < 2) {
        OpenListAndRemember(SlideListFileName);
        return;
    }
    // A show from the command line: the main window stays hidden and the program ends with the show.
    hide();
    StartCommandLineShow();
    close();
}

// Any answer but Yes lets the window close and drops the changes; an unchanged list closes without
// a question.
void TFormMain::FormCloseQuery(bool& canClose)
{
    canClose = true;
    if (!ListChanged) return;
    const int answer = Prompts::Current().Message({"The slide list has changed", "Do you want to save the new data?",
                                                   mbYes | mbNo, mbYes, MessageKind::Question});
    if (answer != mrYes) return;
    // A list with no name yet, or whose file has gone since, is saved through the Save As dialog
    // instead.
    if (paths::FileExists(SlideListFileName))
        Save1Click();
    else
        SaveAs1Click();
    // The changed mark tells whether the save took place: if it is still set, as after a cancelled
    // Save As, the window stays open and the list is kept.
    canClose = !ListChanged;
}

void TFormMain::Exit1Click()
{
    close();
}

void TFormMain::SetListCaption(const std::string& fileName)
{
    if (fileName.empty()) {
        setWindowTitle(Caption);
        Application()->SetTitle(plainTitle_);
        return;
    }
    const QString caption = Caption + " - " + paths::ToDisplay(paths::ExtractFileName(fileName));
    setWindowTitle(caption);
    Application()->SetTitle(caption);
}

void TFormMain::Contents1Click()
{
    // HelpFile holds the help folder that FormCreate set; Index1Click opens the same one at its
    // index.
    THelpWindow::Show(paths::ToDisplay(Application()->HelpFile), THelpWindow::Contents);
}

void TFormMain::Index1Click()
{
    THelpWindow::Show(paths::ToDisplay(Application()->HelpFile), THelpWindow::Index);
}
