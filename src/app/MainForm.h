// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/CommandLine.h"
#include "app/Windows.h"
#include "platform/Form.h"
#include "platform/Prompts.h"
#include "settings/Settings.h"
#include "slides/SlideList.h"
#include "slides/SlideModel.h"

#include <QPersistentModelIndex>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMoveEvent;
class QResizeEvent;
class QMimeData;
class TDestroyedWindowWatch;
class TFormRunSlideShow;
class TSlideGridView;
class TStateFile;
class TThumbnailCache;
class QLabel;
class QMenu;
class QMenuBar;
class QStatusBar;

// The main window, "Slide Sorter": owns the slide list, its file name, the changed flag and the
// settings, and hands lists to the show windows. Its handlers live in a file per concern, each
// group below naming its file; docs/ARCHITECTURE.md lists the files and what each holds.
//
// The grid: SlideList holds each slide's entry and what the grid knows of its tile; SlideModel is
// how the grid's view (ScrollBoxSorter) sees it, and every change of the list's order or length
// goes through SlideModel, so the view follows each slide.
class TFormMain : public TForm {
    Q_OBJECT
public:
    // arguments: the command line without the program name.
    explicit TFormMain(std::vector<std::string> arguments, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The windows this one feeds, made after it; handed in before the event loop runs.
    void UseWindows(const TWindows& windows) { windows_.emplace(windows); }
    // Where the window's place, its dialogs' folders and the recent lists are kept; handed in
    // before the window is shown, which then takes its remembered place (MainFormState.cpp).
    // Without one, nothing is remembered.
    void UseState(TStateFile& state);

    // Components, named as in the window's design.
    QMenuBar* MainMenu1;
    TSlideGridView* ScrollBoxSorter;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QTimer TimerLoad;
    QMenu* PopupMenuSlide;
    QAction* PopupFullScreen;
    QAction* PopupGlimora;
    QAction* PopupPreviewGlimora;
    QAction* PopupRemoveSlide;
    QAction* PopupDeleteOriginal;
    QAction* PopupProperties;
    // The slide whose tile PopupMenuSlide was opened on last; invalid once that slide is gone.
    QPersistentModelIndex PopupComponent;
    FileDialogRequest OpenDialog1;
    FileDialogRequest SaveDialog1;
    FileDialogRequest AddPicturesDialog;
    FileDialogRequest AddFolderDialog;
    // The one line that says how to start, over the grid while the list is empty.
    QLabel* StartHint = nullptr;

    QAction* Open1;
    QMenu* OpenRecent1;
    QAction* Close1;
    QAction* AddPictures1;
    QAction* AddFolder1;
    QAction* SortByFilename1;
    QAction* SortByDateTaken1;
    QAction* SortByModified1;
    QAction* Shuffle1;
    QAction* Save1;
    QAction* SaveAs1;
    QAction* Exit1;
    QAction* Undo1;
    QAction* Redo1;
    QAction* FullScreenGlimora1;
    QAction* GlimoraPreview1;
    QAction* Testcard;
    QAction* Options1;
    QAction* Contents1;
    QAction* Index1;
    QAction* About1;

    TSlideList SlideList;
    // What can be undone; the model records every change of the list into it.
    TSlideHistory History;
    TSlideModel SlideModel{SlideList};
    std::string SlideListFileName;
    bool ListChanged = false;

    TSettings Settings;
    // What the command line asks of a show it starts, over the settings.
    TShowOptions CommandLineShow;

    // Where tiles find their thumbnails, and how many threads make the missing ones ahead of the
    // tile loop (0: one per core).
    std::unique_ptr<TThumbnailCache> ThumbnailCache;
    int PrefetchThreads = 0;

    // Handlers.
    void FormCreate();
    void FormDestroy();
    void FormShow() override;
    void FormKeyPress(QChar key) override;
    void FormKeyDown(int key, Qt::KeyboardModifiers modifiers) override;
    void FormResize() override;
    void FormCloseQuery(bool& canClose) override;
    void TimerLoadTimer();
    // Another program destroyed the window (Qt is not told): it ends as a close ends it.
    void WindowDestroyed();
    void Exit1Click();
    void Contents1Click();
    void Index1Click();

    // The grid (MainFormGrid.cpp).
    // Makes the tile of the slide at index, its thumbnail made or checked first; a slide whose
    // thumbnail cannot be made gets the marked tile of a failed picture, and the error, naming the
    // picture, escapes.
    void AddSlideTile(int index);
    void ArrangeSlides();
    void ScrollBoxSorterDragOver(const QModelIndex& source, int x, int y, bool& accept);
    // source: the slide whose tile was dragged; anything else (an invalid index, a slide without a
    // tile) does nothing.
    void ScrollBoxSorterDragDrop(const QModelIndex& source, int x, int y);
    void MoveSlides(const std::vector<int>& rows, int to);
    int GridDropIndex(QPoint point) const;

    // The open that fills the grid while the window goes on answering (MainFormOpening.cpp).
    void OpenSlideList(const std::string& fileName);
    // Whether a list is being opened: its tiles are still being placed.
    bool Opening() const { return opening_ != nullptr; }
    // Stops an open in progress at once: the slides not yet placed stay in the list without tiles.
    // Every command that changes or replaces the list, and the window's close, stop it first.
    void StopOpening();

    // Adding from dialogs, as a drop of the same files or folder adds (MainFormAdd.cpp).
    void AddPictures1Click();
    void AddFolder1Click();

    // The orders of the slides (MainFormSort.cpp). Puts the slides in a new order (order[i] is the
    // slide that comes to place i), as the sort commands do: the list is marked changed and
    // arranged again.
    void ReorderSlides(const std::vector<int>& order);
    void SortByFilename1Click();
    // By date taken: oldest first by the date the overlay would show, undated pictures after, by
    // name.
    void SortByDateTaken1Click();
    void SortByModified1Click();
    void Shuffle1Click();

    // What the window remembers (MainFormState.cpp).
    // The open of a list that the user asked for, which then counts among the recent lists.
    void OpenListAndRemember(const std::string& fileName);
    // Runs a file dialog from the folder it was last in, and remembers the folder it ends in.
    std::optional<std::string> ChooseFile(FileDialogRequest& dialog, const std::string& folderName);
    std::vector<std::string> ChooseFiles(FileDialogRequest& dialog, const std::string& folderName);
    // Puts a list first in File > Open Recent.
    void RememberRecent(const std::string& fileName);
    // Fills File > Open Recent with the recent lists whose files are still there.
    void FillOpenRecent();

    // Undo and redo (MainFormEdit.cpp). The list's changed mark follows the history: a list undone
    // back to what was last saved has nothing to save.
    void Undo1Click();
    void Redo1Click();

    // The list commands (MainFormList.cpp).
    void Open1Click();
    void Close1Click();
    void Save1Click();
    void SaveAs1Click();
    void Reload();
    // Pictures and folders dropped from the desktop, in the drop's order.
    void DropFiles(const std::vector<std::string>& paths);

    // The show commands and the test card (MainFormShow.cpp).
    void PopupFullScreenClick();
    void PopupGlimoraClick();
    void PopupPreviewGlimoraClick();
    void FullScreenGlimora1Click();
    void Preview1Click();
    // Hands a slide list to the full-screen show (shown without waiting) or to the preview (shown
    // modally), with the settings as they are now.
    void StartShow(const std::string& listFile, bool fullScreen, int startIndex, bool annotate);
    // The show the command line asks for: the settings, with the command line's options over them.
    void StartCommandLineShow();
    void TestcardClick();

    // Slide maintenance (MainFormMaintenance.cpp).
    void PopupRemoveSlideClick();
    void PopupDeleteOriginalClick();

    // The dialogs (MainFormDialogs.cpp).
    void PopupPropertiesClick();
    void Options1Click();
    void About1Click();

    // Sets the caption and the taskbar title to "Slide Sorter - " and the list's file name; with no
    // name, back to the plain caption and the title the program started with.
    void SetListCaption(const std::string& fileName);

    static const QString Caption;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenu();
    void CreateEditMenu();
    // The Undo and Redo items enabled, and named by their step, as the history now stands.
    void UpdateEditMenu();
    // Once the history has taken a step back or forward: the mark, the grid and the show items.
    void AfterHistoryStep();
    void CreateStartHint();
    // The filter of the pictures dialog: every type the program reads as a picture.
    static QString PictureFilter();
    // Shows the start hint exactly while the list is empty, over the middle of the grid.
    void PlaceStartHint();
    // Notes the window's place for the state file, written once it has settled.
    void NotePlace();
    void SaveState();
    void StartDialogIn(FileDialogRequest& dialog, const std::string& folderName) const;
    void RememberDialogFolder(const std::string& folderName, const std::string& folder);
    void CreatePopupMenu();
    // Adds a command to the menu, its handler run guarded.
    QAction* AddCommand(QMenu* menu, const QString& text, void (TFormMain::*handler)());
    void SetShowInputs(TFormRunSlideShow& show, const std::string& listFile, int startIndex, bool annotate) const;
    void SetShowItemsEnabled(bool enabled);
    // The show items come on as soon as there is a show to start: slides, and a file to read them from.
    void EnableShowItemsWhenShowable();
    // Gives the slide its tile once its thumbnail was made or checked (thumbnail: the cache file, or
    // "" to draw it from the picture); the picture's error escapes.
    void PlaceTile(int index, const std::string& thumbnail);
    // Runs place, which gives the slide at index its tile. When the picture fails, the slide gets
    // the marked tile instead, with the error, and the error comes out naming the picture.
    void PlaceOrMarkTile(int index, const std::function<void()>& place);
    // Panel 0's slide count.
    void ShowSlideCount();
    struct OpeningState;
    // Places the tiles of the list just read; returns the error of the first slide whose tile
    // failed, or nothing.
    std::exception_ptr BuildTiles();
    // Places the tiles whose thumbnails are ready, for at most a frame's time, and shows the
    // progress; then lets the window answer before the next step.
    void PlaceReadyTiles(OpeningState& opening);
    void FinishOpening(OpeningState& opening);
    void StartShowFromTile(bool fullScreen);
    // The slide the tile menu was opened on, or -1 when it has gone or has no tile.
    int PopupSlide() const;
    // Takes the slide out of the list.
    void RemoveTile(int index);
    // The slides at rows removed together, after one question.
    void RemoveSlides(const std::vector<int>& rows);
    // Reads the list file again into an emptied grid; the tiles follow through TimerLoad once the
    // window has painted it.
    void ReadListAgain();
    // Runs the save prompt; false when the user asked to save and then cancelled the Save As dialog.
    bool MaySetListAside();
    // Handles a drag over the grid: tiles moving inside it, or files from the desktop.
    bool GridDragEvent(QDropEvent* event, QPoint point);
    // Files of a drag from the desktop, as paths; empty for any other drag.
    static std::vector<std::string> DroppedPaths(const QMimeData& data);

    std::vector<std::string> arguments_;
    // The taskbar title while no list is named.
    QString plainTitle_;
    std::optional<TWindows> windows_;
    TStateFile* state_ = nullptr;
    // A window being dragged or resized moves many times a second: its place is written once it
    // has been still for a moment.
    QTimer placeWrite_;
    // Set after a read that was cancelled or stopped part-way: the list in memory is not what the
    // file holds, so the next save asks for a name instead of replacing that file.
    bool listReadPartly_ = false;
    // The open whose tiles are being placed, or nullptr.
    OpeningState* opening_ = nullptr;
    std::unique_ptr<TDestroyedWindowWatch> destroyedWatch_;
    // A close is asking its question; the native window was destroyed by another program.
    bool closing_ = false;
    bool windowGone_ = false;
};
