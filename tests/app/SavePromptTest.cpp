// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainForm.h"
#include "app/TestPictures.h"
#include "common/TestEnvironment.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// The main window with its list open and one slide added since.
class ChangedList : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = paths::FromQString(testenv::NewFolder("prompt")) + "/";
        WritePicture(QString::fromStdString(folder + "a.jpg"));
        listFile = folder + "holiday.glm";
        testenv::WriteFile(QString::fromStdString(listFile), folder + "\r\na.jpg\r\n");
        form = std::make_unique<TFormMain>(std::vector<std::string>{listFile});
        form->show();
        form->TimerLoadTimer();
        form->SlideList.Add(folder + "new.jpg");
        form->ListChanged = true;
    }

    std::string folder;
    std::string listFile;
    std::unique_ptr<TFormMain> form;
};

// Yes saves over the list only where its file still is; otherwise the user names a file.
TEST_F(ChangedList, YesSavesInPlaceOnlyWhileTheFileExists)
{
    struct Case {
        const char* what;
        bool removeFile;
        size_t dialogs;
        std::string savedTo;
    };
    const std::vector<Case> cases = {
        {"the list's file is there", false, 0, "holiday.glm"},
        {"the list's file was removed since it was read", true, 1, "chosen.glm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ScriptedPrompts prompts;
        prompts.answers = {mrYes};
        prompts.dialogAnswers = {folder + "chosen.glm"};
        if (c.removeFile) unlink(listFile.c_str());
        bool canClose = false;
        form->FormCloseQuery(canClose);
        EXPECT_TRUE(canClose);
        EXPECT_EQ(prompts.dialogs.size(), c.dialogs);
        EXPECT_NE(testenv::ReadFile(QString::fromStdString(folder + c.savedTo)).find("new.jpg"), std::string::npos);
        EXPECT_FALSE(form->ListChanged);
    }
}

// On Qt's own box: Escape twice (once for the window, once for the question) and the question's
// close box leave the changes unsaved but not dropped; only No drops them.
TEST_F(ChangedList, EscapeCannotAnswerTheSaveQuestion)
{
    int tries = 0;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (++tries < 3) {
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
        } else {
            EXPECT_EQ(box->text(), "Do you want to save the new data?");
            box->button(QMessageBox::No)->click();
        }
    });
    answering.start(1);
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_EQ(tries, 3);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(listFile)), folder + "\r\na.jpg\r\n");
}

}  // namespace
