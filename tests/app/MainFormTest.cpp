// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainForm.h"
#include "app/TestPictures.h"
#include "common/TestEnvironment.h"
#include "platform/Application.h"
#include "platform/Executable.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QSettings>
#include <QTest>

namespace {

// A list file with two existing pictures.
class MainWindow : public ::testing::Test {
protected:
    // SavePromptOnEscapeWithChanges also calls this by hand, once per case, so it must be able to
    // run repeatedly on one fixture.
    void SetUp() override
    {
        folder = paths::FromQString(testenv::NewFolder("main")) + "/";
        for (const char* name : {"a.jpg", "b.jpg"}) WritePicture(QString::fromStdString(folder + name));
        listFile = folder + "holiday.glm";
        // A list file is the folder on the first line and then one name per line, relative to that
        // folder, with carriage return and line feed after each.
        testenv::WriteFile(QString::fromStdString(listFile), folder + "\r\na.jpg\r\nb.jpg\r\n");
    }

    // Returns a shown window whose list has been loaded. Showing it leaves TimerLoad running, and
    // the handler is called here directly instead of waiting for it. The check is an EXPECT
    // because a fatal ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<TFormMain> Start(std::vector<std::string> arguments)
    {
        auto form = std::make_unique<TFormMain>(std::move(arguments));
        form->show();
        EXPECT_TRUE(form->TimerLoad.isActive());
        form->TimerLoadTimer();
        return form;
    }

    std::string folder;
    std::string listFile;
    ScriptedPrompts prompts;
};

TEST_F(MainWindow, CaptionNamesTheOpenListOnlyWhenItHasSlides)
{
    auto empty = Start({});
    EXPECT_EQ(empty->windowTitle(), "Slide Sorter");
    EXPECT_FALSE(empty->FullScreenGlimora1->isEnabled());
    EXPECT_FALSE(empty->GlimoraPreview1->isEnabled());
    EXPECT_TRUE(prompts.messages.empty());

    auto opened = Start({listFile});
    EXPECT_EQ(opened->windowTitle(), "Slide Sorter - holiday.glm");
    // The application title follows the window's caption, so both have to change together.
    EXPECT_EQ(Application()->Title(), "Slide Sorter - holiday.glm");
    EXPECT_EQ(opened->SlideList.Count(), 2);
    EXPECT_TRUE(opened->FullScreenGlimora1->isEnabled());

    auto missing = Start({folder + "absent.glm"});
    EXPECT_EQ(missing->windowTitle(), "Slide Sorter");
    // The two earlier windows left no message, so the one counted here comes from the absent file.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, QString::fromStdString("File: " + folder + "absent.glm does not exist."));
}

TEST_F(MainWindow, RelativeArgumentIsExpandedAgainstTheCurrentDirectory)
{
    // Start is not used, since the name is already expanded when the constructor returns. The
    // "lists/.." part cancels out, leaving x.glm in the current directory.
    auto form = std::make_unique<TFormMain>(std::vector<std::string>{"lists/../x.glm"});
    EXPECT_EQ(form->SlideListFileName, paths::FromQString(QDir::currentPath()) + "/x.glm");
}

TEST_F(MainWindow, EscapeClosesAtOnceWhenNothingChanged)
{
    auto form = Start({listFile});
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(MainWindow, SavePromptOnEscapeWithChanges)
{
    struct Case {
        const char* what;
        bool namedList;
        std::deque<int> answers;
        std::deque<std::optional<std::string>> dialog;
        bool closes;
        size_t dialogs;
        // Null when no file may receive the new slide.
        const char* expectedFile;  // holds the new list afterwards
    };
    const std::vector<Case> cases = {
        {"No drops the changes", true, {mrNo}, {}, true, 0, nullptr},
        {"Yes saves the named list", true, {mrYes}, {}, true, 0, "holiday.glm"},
        {"Yes without a list asks for a name", false, {mrYes}, {std::string("chosen.glm")}, true, 1, "chosen.glm"},
        {"cancelling the name keeps the window", false, {mrYes}, {std::nullopt}, false, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        prompts.dialogs.clear();
        prompts.answers = c.answers;
        prompts.dialogAnswers.clear();
        // Writes the list file anew, because the case that saves the named list would otherwise
        // leave new.jpg in it for those that follow.
        SetUp();
        // The table holds bare file names, as the folder is known only after SetUp. It is put in
        // front here, and an empty answer, which stands for a cancelled dialog, passes through as
        // it is.
        for (const auto& answer : c.dialog)
            prompts.dialogAnswers.push_back(answer ? std::optional(folder + *answer) : answer);
        auto form = Start(c.namedList ? std::vector<std::string>{listFile} : std::vector<std::string>{});
        form->SlideList.Add(folder + "new.jpg");
        // The slide goes straight into SlideList and not through a command, so the test sets the
        // flag that makes Escape ask.
        form->ListChanged = true;

        QTest::keyClick(form.get(), Qt::Key_Escape);

        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].caption, "The slide list has changed");
        EXPECT_EQ(prompts.messages[0].text, "Do you want to save the new data?");
        EXPECT_EQ(prompts.messages[0].buttons, mbYes | mbNo);
        EXPECT_EQ(form->isVisible(), !c.closes);
        ASSERT_EQ(prompts.dialogs.size(), c.dialogs);
        if (c.dialogs) {
            EXPECT_EQ(prompts.dialogs[0].initialName, "untitled.glm");
            EXPECT_EQ(prompts.dialogs[0].filter, "Slide show files (*.glm)|*.glm|All files (*.*)|*.*");
        }
        // Where nothing should be saved, holiday.glm is searched instead and must not contain
        // new.jpg. One comparison thus covers both the rows that write and those that do not.
        const std::string written = folder + (c.expectedFile ? c.expectedFile : "holiday.glm");
        EXPECT_EQ(testenv::ReadFile(QString::fromStdString(written)).find("new.jpg") != std::string::npos,
                  c.expectedFile != nullptr);
        if (c.dialogs && c.closes) {
            EXPECT_EQ(form->windowTitle(), "Slide Sorter - chosen.glm");
        }
    }
}

TEST_F(MainWindow, AFailedSaveReportsTheErrorAndKeepsTheChange)
{
    auto form = Start({});
    form->SlideList.Add(folder + "a.jpg");
    form->SlideListFileName = folder + "gone/list.glm";
    form->ListChanged = true;
    // As from the menu: the command runs inside an event, where the error report catches its error.
    QMetaObject::invokeMethod(form->Save1, &QAction::trigger, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].kind, MessageKind::Error);
    EXPECT_TRUE(form->ListChanged);
}

TEST_F(MainWindow, DestroyingTheWindowWritesEverySetting)
{
    const QString file = TRegistry::FileOfKey("\\Software\\Orvessa\\test_app");
    QFile::remove(file);
    {
        auto form = Start({});
        form->Settings.AutoShowInterval->Value = 25;
        form->Settings.KeepImageSize->Value = true;
        form->Settings.AutoRotate->Value = false;
        EXPECT_FALSE(QFile::exists(file)) << "nothing is written while the program runs";
    }
    QSettings stored(file, QSettings::IniFormat);
    const std::vector<std::pair<QString, QString>> expected = {
        {"KeepImageSize", "1"},     {"ResampleImages", "0"},     {"AutoShowEnable", "0"},
        {"AutoShowInterval", "25"}, {"AutoShowContinuous", "0"}, {"AutoShowRandomOrder", "0"},
        {"AnnotatePreview", "1"},   {"AnnotateSlideshow", "0"},  {"AutoRotate", "0"},
        {"ReadCameraData", "1"},    {"FolderAllPictures", "0"},  {"ShowScreen", ""},
        {"PresenterView", "0"},     {"PageKeysStepOne", "0"},    {"FadeMilliseconds", "0"},
    };
    EXPECT_EQ(stored.allKeys().size(), qsizetype(expected.size()));
    for (const auto& [name, value] : expected) EXPECT_EQ(stored.value(name).toString(), value) << name.toStdString();
}

}  // namespace
