#pragma once

#include "platform/Form.h"
#include "platform/Prompts.h"
#include "app/Windows.h"
#include "settings/Settings.h"
#include "slides/SlideList.h"

#include <QTimer>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class TFormRunSlideShow;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;

// The main window, "Slide Sorter": owns the slide list, its file name, the changed flag and the
// eight settings, and hands lists to the show windows.
class TFormMain : public TForm {
    Q_OBJECT
public:
    // arguments: the command line without the program name.
    explicit TFormMain(std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The windows this one feeds, made after it; handed in before the event loop runs.
    void UseWindows(const TWindows& windows) { windows_.emplace(windows); }

    // Components, named as in the window's design.
    QMenuBar* MainMenu1;
    QScrollArea* ScrollBoxSorter;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QTimer TimerLoad;
    QMenu* PopupMenuSlide;
    FileDialogRequest OpenDialog1;
    FileDialogRequest SaveDialog1;

    QAction* Open1;
    QAction* Close1;
    QAction* SortByFilename1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* Exit1;
    QAction* FullScreenGlimora1;
    QAction* GlimoraPreview1;
    QAction* Testcard;
    QAction* Options1;
    QAction* Contents1;
    QAction* Index1;
    QAction* About1;

    TSlideList SlideList;
    std::string SlideListFileName;
    bool ListChanged = false;

    TSettings Settings;

    // Handlers.
    void FormCreate();
    void FormDestroy();
    void FormShow() override;
    void FormKeyPress(QChar key) override;
    void FormCloseQuery(bool& canClose) override;
    void TimerLoadTimer();
    void OpenSlideList(const std::string& fileName);
    void Exit1Click();
    void Save1Click();
    void SaveAs1Click();
    void Contents1Click();
    void Index1Click();

    // Hands a slide list to the full-screen show (shown without waiting) or to the preview (shown
    // modally), with the settings as they are now.
    void StartShow(const std::string& listFile, bool fullScreen, int startIndex, bool annotate);

    // Sets the caption and the taskbar title to "Slide Sorter - " and the list's file name.
    void SetListCaption(const std::string& fileName);

    static const QString Caption;

private:
    void CreateMenu();
    void SetShowInputs(TFormRunSlideShow& show, const std::string& listFile, int startIndex, bool annotate) const;

    std::vector<std::string> arguments_;
    std::optional<TWindows> windows_;
};
