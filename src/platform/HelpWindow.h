// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <map>

class QTabWidget;
class QTextBrowser;
class QTreeWidget;
class QListWidget;

// The help window: the program's HTML help pages with a Contents tab (the pages in order, by
// their titles) and an Index tab (the keywords of every page).
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    enum Tab { Contents, Index };

    // Opens the one help window on a tab, loading the pages of the help folder.
    static void Show(const QString& helpFolder, Tab tab);
    // Closes the help window if it is open.
    static void Quit();
    static THelpWindow* Instance();

    QTabWidget* Tabs() const { return tabs_; }
    QTreeWidget* ContentsList() const { return contents_; }
    QListWidget* IndexList() const { return index_; }
    QTextBrowser* Page() const { return page_; }

private:
    THelpWindow();
    bool Load(const QString& helpFolder);

    QString folder_;
    QTabWidget* tabs_;
    QTreeWidget* contents_;
    QListWidget* index_;
    QTextBrowser* page_;
};
