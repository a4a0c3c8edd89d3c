#include "app/MainForm.h"

#include "platform/Application.h"
#include "platform/CdRom.h"
#include "platform/Executable.h"
#include "platform/HelpWindow.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

const QString TFormMain::Caption = QStringLiteral("Slide Sorter");

namespace {

const QString ListFilter = QStringLiteral("Slide show files (*.glm)|*.glm|All files (*.*)|*.*");

}  // namespace

TFormMain::TFormMain(std::vector<std::string> arguments, QWidget* parent)
    : TForm(parent), MainMenu1(new QMenuBar(this)), ScrollBoxSorter(new QScrollArea(this)),
      StatusBar1(new QStatusBar(this)), StatusPanel0(new QLabel), StatusPanel1(new QLabel),
      PopupMenuSlide(new QMenu(this)), arguments_(std::move(arguments))
{
    setWindowTitle(Caption);
    resize(626, 470);
    CentreOnDesktop();

    ScrollBoxSorter->setFrameShape(QFrame::NoFrame);
    ScrollBoxSorter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBoxSorter->setWidgetResizable(false);

    StatusBar1->setFixedHeight(22);
    StatusBar1->setSizeGripEnabled(true);
    StatusPanel0->setFixedWidth(100);
    StatusPanel1->setFixedWidth(50);
    StatusBar1->addWidget(StatusPanel0);
    StatusBar1->addWidget(StatusPanel1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(ScrollBoxSorter, 1);
    layout->addWidget(StatusBar1);

    OpenDialog1 = {FileDialogRequest::Open, {}, ListFilter, "*.glm", "glm", {}};
    SaveDialog1 = {FileDialogRequest::Save, {}, ListFilter, "untitled.glm", "glm", {}};

    TimerLoad.setSingleShot(true);
    TimerLoad.setInterval(50);
    connect(&TimerLoad, &QTimer::timeout, this, Guarded(this, &TFormMain::TimerLoadTimer));

    CreateMenu();
    FormCreate();
}

TFormMain::~TFormMain()
{
    FormDestroy();
}

void TFormMain::CreateMenu()
{
    QMenu* file = MainMenu1->addMenu("&File");
    Open1 = file->addAction("&Open...");
    Close1 = file->addAction("&Close");
    file->addSeparator();
    SortByFilename1 = file->addAction("Sort by filename");
    file->addSeparator();
    Save1 = file->addAction("&Save");
    SaveAs1 = file->addAction("Save &As...");
    file->addSeparator();
    Exit1 = file->addAction("E&xit");

    QMenu* view = MainMenu1->addMenu("&View");
    FullScreenGlimora1 = view->addAction("&Slideshow");
    GlimoraPreview1 = view->addAction("&Preview slideshow");
    Testcard = view->addAction("&Testcard");
    view->addSeparator();
    Options1 = view->addAction("&Options...");
    FullScreenGlimora1->setEnabled(false);
    GlimoraPreview1->setEnabled(false);

    QMenu* help = MainMenu1->addMenu("&Help");
    Contents1 = help->addAction("&Contents");
    Index1 = help->addAction("&Index");
    help->addSeparator();
    About1 = help->addAction("&About...");

    connect(Save1, &QAction::triggered, this, Guarded(this, &TFormMain::Save1Click));
    connect(SaveAs1, &QAction::triggered, this, Guarded(this, &TFormMain::SaveAs1Click));
    connect(Exit1, &QAction::triggered, this, Guarded(this, &TFormMain::Exit1Click));
    connect(Contents1, &QAction::triggered, this, Guarded(this, &TFormMain::Contents1Click));
    connect(Index1, &QAction::triggered, this, Guarded(this, &TFormMain::Index1Click));
}

void TFormMain::FormCreate()
{
    SlideListFileName.clear();
    if (!arguments_.empty()) SlideListFileName = paths::ExpandFileName(arguments_.front());
    Application()->HelpFile = executable::Folder() + "help/";
    SlideList.CDDrive = cdrom::FirstMountPoint();
    ListChanged = false;
    Settings.Create();
    TimerLoad.start();
}

void TFormMain::FormDestroy()
{
    THelpWindow::Quit();
    Settings.Free();
    SlideList.Clear();
}

void TFormMain::FormShow()
{
    setAcceptDrops(true);
}

void TFormMain::FormKeyPress(QChar key)
{
    if (key.unicode() == 27) close();
}

void TFormMain::TimerLoadTimer()
{
    TimerLoad.stop();
    if (arguments_.size() < 2) {
        OpenSlideList(SlideListFileName);
        return;
    }
    // A show from the command line: the main window stays hidden and the program ends with the show.
    hide();
    // Resampling is not handed over here: the show keeps its initial setting, off.
    TFormRunSlideShow& show = windows_->FormRunSlideShow;
    SetShowInputs(show, SlideListFileName, 0, false);
    show.ShowModal();
    close();
}

void TFormMain::StartShow(const std::string& listFile, bool fullScreen, int startIndex, bool annotate)
{
    TFormRunSlideShow& show = fullScreen ? windows_->FormRunSlideShow : windows_->FormRunSlideShowPreview;
    SetShowInputs(show, listFile, startIndex, annotate);
    show.HighQuality = fullScreen && Settings.ResampleImages->Value;
    if (fullScreen) {
        show.show();
        // Keys go to the show at once, also where the window manager would keep focus here.
        show.raise();
        show.activateWindow();
    } else {
        show.ShowModal();
    }
}

// The inputs every show gets, read from the settings at the moment of the call.
void TFormMain::SetShowInputs(TFormRunSlideShow& show, const std::string& listFile, int startIndex, bool annotate) const
{
    show.SlideListFileName = listFile;
    show.StartIndex = startIndex;
    show.Annotate = annotate;
    show.Enlarge = !Settings.KeepImageSize->Value;
    show.AutoAdvance = Settings.AutoShowEnable->Value;
    show.AdvanceSeconds = Settings.AutoShowInterval->Value;
    show.RandomOrder = Settings.AutoShowRandomOrder->Value;
    show.LoopShow = Settings.AutoShowContinuous->Value;
}

void TFormMain::OpenSlideList(const std::string& fileName)
{
    bool ignored = true;
    FormCloseQuery(ignored);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SlideList.Clear();
    SlideListFileName = fileName;
    if (!fileName.empty()) SlideList.LoadFromFile(fileName);
    ListChanged = false;
    FullScreenGlimora1->setEnabled(false);
    GlimoraPreview1->setEnabled(false);
    if (SlideList.Count() > 0) {
        SetListCaption(fileName);
        FullScreenGlimora1->setEnabled(true);
        GlimoraPreview1->setEnabled(true);
    }
    QApplication::restoreOverrideCursor();
}

void TFormMain::FormCloseQuery(bool& canClose)
{
    canClose = true;
    if (!ListChanged) return;
    const int answer = Prompts::Current().Message({"The slide list has changed", "Do you want to save the new data?",
                                                   mbYes | mbNo, mbYes, MessageKind::Question});
    if (answer != mrYes) return;
    if (paths::FileExists(SlideListFileName)) Save1Click();
    else SaveAs1Click();
    canClose = !ListChanged;
}

void TFormMain::Exit1Click()
{
    close();
}

void TFormMain::Save1Click()
{
    SlideList.SaveToFile(SlideListFileName);
    ListChanged = false;
}

void TFormMain::SaveAs1Click()
{
    const auto chosen = Prompts::Current().FileDialog(SaveDialog1);
    if (!chosen) return;
    SlideList.SaveToFile(*chosen);
    SlideListFileName = *chosen;
    SetListCaption(*chosen);
    ListChanged = false;
}

void TFormMain::SetListCaption(const std::string& fileName)
{
    const QString caption = Caption + " - " + paths::ToDisplay(paths::ExtractFileName(fileName));
    setWindowTitle(caption);
    Application()->SetTitle(caption);
}

void TFormMain::Contents1Click()
{
    THelpWindow::Show(paths::ToDisplay(Application()->HelpFile), THelpWindow::Contents);
}

void TFormMain::Index1Click()
{
    THelpWindow::Show(paths::ToDisplay(Application()->HelpFile), THelpWindow::Index);
}
