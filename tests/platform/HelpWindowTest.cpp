// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "platform/HelpWindow.h"
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <utility>
#include <vector>

namespace {

// Drives the help window through its static calls, with pages written to a temporary folder. Show
// opens the window on the contents or the index, Instance gives access to it, and Quit ends it.
// The page titles fill the contents list, the keywords of all pages together fill the index, and
// choosing a word opens its page. A second test gives Show places without pages and reads the
// message from the scripted prompts.
TEST(HelpWindow, OpensOnContentsOrIndexAndQuitCloses)
{
    const QString folder = testenv::NewFolder("help");
    testenv::WriteFile(folder + "/01-a.html",
                       R"(<html><head><title>Starting</title><meta name="keywords" content="start, list"></head>)"
                       "<body>first page</body></html>");
    testenv::WriteFile(folder + "/02-b.html",
                       R"(<html><head><title>Showing</title><meta name="keywords" content="Show"></head>)"
                       "<body>second page</body></html>");

    THelpWindow::Show(folder, THelpWindow::Contents);
    THelpWindow* help = THelpWindow::Instance();
    // Everything below goes through this pointer, so the test stops here if no window was made.
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Tabs()->currentIndex(), 0);
    ASSERT_EQ(help->ContentsList()->topLevelItemCount(), 2);
    EXPECT_EQ(help->ContentsList()->topLevelItem(1)->text(0), "Showing");
    EXPECT_TRUE(help->Page()->toPlainText().contains("first page"));

    // The same pointer is used after this second call, so Show has to reuse the open window and
    // only change its tab.
    THelpWindow::Show(folder, THelpWindow::Index);
    EXPECT_EQ(help->Tabs()->currentIndex(), 1);
    QStringList words;
    for (int i = 0; i < help->IndexList()->count(); ++i) words << help->IndexList()->item(i)->text();
    // The order ignores case: in plain byte order the capital S would put Show before list.
    EXPECT_EQ(words, QStringList({"list", "Show", "start"}));
    // Row 1 is Show, a keyword of the second page only, so the page on view has to change.
    help->IndexList()->setCurrentRow(1);
    EXPECT_TRUE(help->Page()->toPlainText().contains("second page"));

    THelpWindow::Quit();
    // Lets events that are still pending run before the instance is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(THelpWindow::Instance(), nullptr);
}

TEST(HelpWindow, MissingPagesAreReported)
{
    const QString empty = testenv::NewFolder("nohelp");
    // No folder: none of the places the pages are looked for held them.
    const std::vector<std::pair<QString, QString>> cases = {
        {empty, "Cannot find the help pages in " + empty + "."},
        {"", "Cannot find the help pages: they are not installed."},
    };
    for (const auto& [folder, text] : cases) {
        // Made anew for each case, so exactly one message is expected each time.
        ScriptedPrompts prompts;
        THelpWindow::Show(folder, THelpWindow::Contents);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, text);
    }
}

}  // namespace
