// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/HelpWindow.h"

#include "platform/Guarded.h"

#include "platform/Prompts.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// The one help window. The pointer turns null when the window is destroyed, so a later Show builds
// a fresh one.
QPointer<THelpWindow> instance;

struct HelpPage {
    QString file;
    QString title;
    QStringList keywords;
};

HelpPage ReadPage(const QString& path)
{
    QFile file(path);
    // A page that cannot be read or has no title element is still listed, under its file name up
    // to the first dot: intro.html becomes intro.
    HelpPage page{path, QFileInfo(path).baseName(), {}};
    if (!file.open(QIODevice::ReadOnly)) return page;
    const QString html = QString::fromUtf8(file.readAll());
    // The lazy match stops at the first closing tag; the option lets a title run over line breaks.
    static const QRegularExpression title("<title>(.*?)</title>", QRegularExpression::DotMatchesEverythingOption);
    // The name attribute has to come before content, both in double quotes.
    static const QRegularExpression keywords(R"re(<meta\s+name="keywords"\s+content="([^"]*)")re");
    if (const auto match = title.match(html); match.hasMatch()) page.title = match.captured(1).trimmed();
    if (const auto match = keywords.match(html); match.hasMatch())
        for (const QString& word : match.captured(1).split(',', Qt::SkipEmptyParts)) page.keywords << word.trimmed();
    return page;
}

}  // namespace

THelpWindow::THelpWindow()
    : QWidget(nullptr, Qt::Window), tabs_(new QTabWidget), contents_(new QTreeWidget), index_(new QListWidget),
      page_(new QTextBrowser)
{
    // The window has no parent to free it, so closing does. The child widgets get their owners
    // from the tabs, splitter and layout below.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Glimora Help"));
    resize(820, 560);
    contents_->setHeaderHidden(true);
    tabs_->addTab(contents_, tr("Contents"));
    tabs_->addTab(index_, tr("Index"));
    auto* splitter = new QSplitter;
    splitter->addWidget(tabs_);
    splitter->addWidget(page_);
    // The page gets factor 3 and the tabs keep 0, so extra width goes mainly to the page.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    page_->setOpenLinks(true);
    connect(contents_, &QTreeWidget::currentItemChanged, this, Guarded([this](QTreeWidgetItem* item) {
        // The item is null when the list loses its current entry; the page on view then stays.
        if (item) page_->setSource(QUrl::fromLocalFile(item->data(0, Qt::UserRole).toString()));
    }));
    connect(index_, &QListWidget::currentItemChanged, this, Guarded([this](QListWidgetItem* item) {
        if (item) page_->setSource(QUrl::fromLocalFile(item->data(Qt::UserRole).toString()));
    }));
}

bool THelpWindow::Load(const QString& helpFolder)
{
    // A folder that gave pages is not read again by the same window, so pages changed on disk
    // appear after closing and reopening it.
    if (helpFolder == folder_ && contents_->topLevelItemCount() > 0) return true;
    folder_ = helpFolder;
    contents_->clear();
    index_->clear();
    const QDir dir(helpFolder);
    const QStringList files = dir.entryList({"*.html"}, QDir::Files, QDir::Name);
    std::multimap<QString, QString> keywords;
    for (const QString& name : files) {
        const HelpPage page = ReadPage(dir.filePath(name));
        auto* item = new QTreeWidgetItem(contents_, {page.title});
        item->setData(0, Qt::UserRole, page.file);
        // The key sorts without regard to case and keeps the spelling to show: Slide becomes
        // slide, a line break, Slide. A multimap lets several pages share a keyword, in file name
        // order.
        for (const QString& word : page.keywords) keywords.emplace(word.toLower() + "\n" + word, page.file);
    }
    for (const auto& [sortKey, file] : keywords) {
        auto* item = new QListWidgetItem(sortKey.section('\n', 1), index_);
        item->setData(Qt::UserRole, file);
    }
    return contents_->topLevelItemCount() > 0;
}

void THelpWindow::Show(const QString& helpFolder, Tab tab)
{
    if (!instance) instance = new THelpWindow;
    if (!instance->Load(helpFolder)) {
        // No folder at all means none of the places the pages are looked for holds them.
        ShowError(helpFolder.isEmpty() ? tr("Cannot find the help pages: they are not installed.")
                                       : tr("Cannot find the help pages in %1.").arg(QDir::toNativeSeparators(helpFolder)));
        instance->close();
        return;
    }
    // The numbers follow the order in which the constructor adds the tabs.
    instance->tabs_->setCurrentIndex(tab == Contents ? 0 : 1);
    // Selecting the first entry opens its page through the signal connected in the constructor. A
    // window with a current entry keeps its page.
    if (!instance->contents_->currentItem()) instance->contents_->setCurrentItem(instance->contents_->topLevelItem(0));
    instance->show();
    instance->raise();
    instance->activateWindow();
}

void THelpWindow::Quit()
{
    if (instance) instance->close();
}

THelpWindow* THelpWindow::Instance()
{
    return instance;
}
