// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/CommandLine.h"
#include "app/Windows.h"
#include "platform/Form.h"
#include "platform/Prompts.h"
#include "settings/Settings.h"
#include "slides/SlideList.h"

#include <QPointer>
#include <QTimer>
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
class TFormRunSlideShow;
class TStateFile;
class TPicturePanel;
class TThumbnailCache;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollArea;
class QStatusBar;

// The main window, "Slide Sorter": owns the slide list, its file name, the changed flag and the
// settings, and hands lists to the show windows. Its handlers live in a file per concern:
// MainForm.cpp (start, close, help), MainFormGrid.cpp (tiles, drags, sort), MainFormList.cpp
// (open, save, reload, dropped files), MainFormShow.cpp (the shows and the full-screen view) and
// MainFormMaintenance.cpp (removing slides, deleting pictures, and the dialogs).
//
// Tiles: SlideList owns them and deletes them (Clear, or whoever removes an entry); each tile's Qt
// parent is GridContents, which only shows them. The list lets every tile go before the window's
// children are destroyed, so Qt never deletes a tile.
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
    QScrollArea* ScrollBoxSorter;
    // The scrolled area of ScrollBoxSorter in which the tiles stand.
    QWidget* GridContents;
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
    // The tile on which PopupMenuSlide was opened last.
    QPointer<QObject> PopupComponent;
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
    void Exit1Click();
    void Contents1Click();
    void Index1Click();

    // The grid (MainFormGrid.cpp).
    TPicturePanel* AddSlideTile(int index);
    void ArrangeSlides();
    void ScrollBoxSorterDragOver(QObject* source, int x, int y, bool& accept);
    void ScrollBoxSorterDragDrop(QObject* source, int x, int y);
    void SortByFilename1Click();

    // Adding from dialogs, as a drop of the same files or folder adds (MainFormAdd.cpp).
    void AddPictures1Click();
    void AddFolder1Click();

    // More orders of the slides (MainFormSort.cpp). By date taken: oldest first by the date the
    // overlay would show, undated pictures after, by name.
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

    // The list commands (MainFormList.cpp).
    void OpenSlideList(const std::string& fileName);
    void Open1Click();
    void Close1Click();
    void Save1Click();
    void SaveAs1Click();
    void Reload();
    // Pictures and folders dropped from the desktop, in the drop's order.
    void DropFiles(const std::vector<std::string>& paths);

    // The show commands (MainFormShow.cpp).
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

    // Slide maintenance and the dialogs (MainFormMaintenance.cpp).
    void PopupRemoveSlideClick();
    void PopupDeleteOriginalClick();
    void PopupPropertiesClick();
    void TestcardClick();
    void Options1Click();
    void About1Click();

    // Sets the caption and the taskbar title to "Slide Sorter - " and the list's file name.
    void SetListCaption(const std::string& fileName);

    static const QString Caption;

protected:
    bool event(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenu();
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
    void BuildTiles();
    // Puts the entries, and their tiles, in the order (new position -> old index) and renumbers.
    void ApplySortOrder(const std::vector<int>& order);
    void StartShowFromTile(bool fullScreen);
    // Frees the tile and takes its slide out of the list.
    void RemoveTile(TPicturePanel& tile);
    // Reads the list file again into an emptied grid; the tiles follow through TimerLoad once the
    // window has painted it.
    void ReadListAgain();
    // Runs the save prompt; false when the user asked to save and then cancelled the Save As dialog.
    bool MaySetListAside();
    // Handles a drag over the grid: tiles moving inside it, or files from the desktop.
    bool GridDragEvent(QDropEvent* event, QPoint gridPoint);
    // Files of a drag from the desktop, as paths; empty for any other drag.
    static std::vector<std::string> DroppedPaths(const QMimeData& data);

    std::vector<std::string> arguments_;
    std::optional<TWindows> windows_;
    TStateFile* state_ = nullptr;
    // A window being dragged or resized moves many times a second: its place is written once it
    // has been still for a moment.
    QTimer placeWrite_;
    // Set after a read that was cancelled or stopped part-way: the list in memory is not what the
    // file holds, so the next save asks for a name instead of replacing that file.
    bool listReadPartly_ = false;
    // What the last arrangement left, so the next one starts where the list changed.
    int arrangedPerRow_ = 0;
    std::vector<int> tilesBefore_{0};
};
