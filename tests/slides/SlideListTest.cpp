// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "slides/SlideList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <clocale>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how a picture list is read from and written to a text file in which a line ending in a
// slash names a folder, the names after it belong to that folder, and text from the first
// semicolon on is a note. Read writes such a file, loads it into the fixture's list and hands back
// the entries, while the scripted prompts answer the questions about pictures that cannot be found
// and record what was asked. Later tests go the other way, from entries added by hand to the bytes
// saved, and then join both directions in a round trip. Tests that change the current directory or
// file modes put them back where later steps depend on it.
std::string Bytes(const QString& text)
{
    return paths::FromQString(text);
}

// A folder with a few picture files (their contents do not matter to the list) and a list file.
class SlideListFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = Bytes(testenv::NewFolder("slides")) + "/";
        photos = root + "photos/";
        for (const char* name : {"a.jpg", "b.jpg", "c.png", "d.jpg"})
            testenv::WriteFile(QString::fromStdString(photos + name), "x");
    }

    // Overwrites the same list.glm at each call and loads it into the same list, so a test can run
    // many cases in a row: a load replaces the entries of the one before. The result of
    // LoadFromFile is dropped here; tests that need it call LoadFromFile themselves.
    std::vector<std::string> Read(const std::string& contents)
    {
        testenv::WriteFile(QString::fromStdString(root + "list.glm"), contents);
        list.LoadFromFile(root + "list.glm");
        std::vector<std::string> entries;
        for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Strings(i));
        return entries;
    }

    std::string root;
    std::string photos;
    TSlideList list;
    ScriptedPrompts prompts;
};

TEST(ExtractSlidePath, TakesTheTrimmedTextBeforeTheFirstSemicolon)
{
    // Blanks are trimmed at both ends of the path but kept inside it: " /photos/a b.jpg  ;note"
    // gives "/photos/a b.jpg". An entry that starts with the semicolon has an empty path.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/photos/a.jpg", "/photos/a.jpg"},
        {"  /photos/a.jpg \t", "/photos/a.jpg"},
        {"/photos/a.jpg;2001:07:14;x", "/photos/a.jpg"},
        {" /photos/a b.jpg  ;note", "/photos/a b.jpg"},
        {";only a note", ""},
        {"", ""},
    };
    for (const auto& [entry, path] : cases) EXPECT_EQ(ExtractSlidePath(entry), path) << entry;
}

TEST_F(SlideListFile, ReadsEachKindOfLine)
{
    const std::string cwd = Bytes(QDir::currentPath());
    ASSERT_EQ(chdir(photos.c_str()), 0);
    const std::string note1200(1200, 'n');
    struct Case {
        std::string lines;
        std::vector<std::string> entries;
    };
    const std::vector<Case> cases = {
        {photos + "\r\na.jpg;note text\r\n", {photos + "a.jpg;note text"}},
        {photos + "\r\n  a.jpg  ;note\r\n", {photos + "a.jpg;note"}},
        {photos + ";x\r\na.jpg\r\n", {photos + "a.jpg"}},
        {"a.jpg\r\n", {photos + "a.jpg"}},            // bare name before any folder: current directory
        {"../photos/b.jpg\r\n", {photos + "b.jpg"}},  // relative path line
        {photos + "a.jpg\r\n" + photos + "c.png;n\r\n", {photos + "a.jpg", photos + "c.png;n"}},
        {"\r\n\r\n" + photos + "\r\n\r\nb.jpg\r\n\r\n", {photos + "b.jpg"}},  // empty lines skipped
        {photos + "\na.jpg\nb.jpg", {photos + "a.jpg", photos + "b.jpg"}},    // LF only, no final line end
        {photos + "\r\na.jpg;" + note1200 + "\r\n", {photos + "a.jpg;" + note1200.substr(0, 998)}},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(c.lines), c.entries) << c.lines;
    EXPECT_TRUE(prompts.messages.empty());
    ASSERT_EQ(chdir(cwd.c_str()), 0);
}

TEST_F(SlideListFile, AsksAboutMissingFilesWithTheExactQuestion)
{
    Read(photos + "\r\n  a.jpg\r\n");  // blanks without ";" stay part of the name
    // An ASSERT, since the next line takes the first message and would read past the end of an
    // empty list.
    ASSERT_EQ(prompts.messages.size(), 1u);
    const MessageRequest& asked = prompts.messages[0];
    EXPECT_EQ(asked.caption, QString::fromStdString("Cannot find file in " + root + "list.glm"));
    EXPECT_EQ(asked.text, QString::fromStdString("An error occured when trying to read the file: " + photos +
                                                 "  a.jpg.   The file cannot be found.  Perhaps the file is on a CD "
                                                 "that is not currently mounted.\r\rDo you want to see further "
                                                 "error messages?"));
    EXPECT_EQ(asked.buttons, mbYes | mbNo | mbCancel);
    // The default button is what Enter presses, so a user who just hits Enter is not asked about
    // the remaining pictures.
    EXPECT_EQ(asked.defaultButton, mbNo);
    EXPECT_EQ(asked.kind, MessageKind::Warning);
}

// Lines longer than any path: one that names a picture by a path no system takes is not found at
// once and asked about by both ends of its path; a picture with a long note is kept, its note cut
// as any note is, and written back so.
TEST_F(SlideListFile, LinesLongerThanAnyPathAreReadWhole)
{
    const std::string huge(8 << 20, 'x');
    const std::string note = ";" + std::string(998, 'n');
    prompts.answers = {mrYes, mrYes, mrYes};
    const std::vector<std::string> entries =
        Read(photos + "\r\n" + "/far/" + huge + "/away.jpg;note\r\n" + "a.jpg" + note + std::string(huge.size(), 'n') +
             "\r\n" + "/deep/" + huge + "/\r\n" + "b.jpg\r\n" + photos + "\r\nc.png\r\n");
    EXPECT_EQ(entries, (std::vector<std::string>{photos + "a.jpg" + note, photos + "c.png"}));
    ASSERT_EQ(prompts.messages.size(), 2u);
    const std::string question = "An error occured when trying to read the file: ";
    const std::string shownFar = paths::Shortened("/far/" + huge + "/away.jpg");
    const std::string shownDeep = paths::Shortened("/deep/" + huge + "/b.jpg");
    EXPECT_EQ(prompts.messages[0].text.toStdString().substr(0, question.size() + shownFar.size()), question + shownFar);
    EXPECT_EQ(prompts.messages[1].text.toStdString().substr(0, question.size() + shownDeep.size()),
              question + shownDeep);
    for (const MessageRequest& asked : prompts.messages) EXPECT_LT(asked.text.size(), 400);

    list.SaveToFile(root + "saved.glm");
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(root + "saved.glm")),
              photos + "\r\na.jpg" + note + "\r\nc.png\r\n");
}

// On Qt's own box, Enter at the first missing picture means No: the rest are skipped unasked.
TEST(SlideListQuestion, EnterAtTheRealBoxAsksNoMore)
{
    // This test does without the fixture, whose scripted prompts would answer in place of the
    // message box.
    const std::string root = Bytes(testenv::NewFolder("real")) + "/";
    testenv::WriteFile(QString::fromStdString(root + "list.glm"), root + "\r\nx1.jpg\r\nx2.jpg\r\nx3.jpg\r\n");
    int boxes = 0;
    QTimer answering;
    // LoadFromFile does not return while its box is open, so the key has to come from a timer that
    // fires inside the box's own event loop. It must be started before the load, and each tick
    // without a box does nothing.
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answering.start(1);
    TSlideList list;
    // Skipped pictures do not make the reading incomplete: all three are missing and the result is
    // still true.
    EXPECT_TRUE(list.LoadFromFile(root + "list.glm"));
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(SlideListFile, AnswersDecideWhatHappensToTheRest)
{
    // Missing and present pictures alternate, so an answer's effect shows on pictures both before
    // and after it.
    const std::string lines = photos + "\r\nx1.jpg\r\na.jpg\r\nx2.jpg\r\nb.jpg\r\nx3.jpg\r\nd.jpg\r\n";
    struct Case {
        std::deque<int> answers;
        size_t questions;
        std::vector<std::string> entries;
    };
    // Yes goes on asking, No goes on reading without asking, and Cancel gives up the whole list:
    // with Yes, Yes, Cancel both a.jpg and b.jpg had been passed before x3.jpg was asked about,
    // yet nothing is kept.
    const std::vector<Case> cases = {
        {{mrYes, mrYes, mrYes}, 3, {photos + "a.jpg", photos + "b.jpg", photos + "d.jpg"}},
        {{mrNo}, 1, {photos + "a.jpg", photos + "b.jpg", photos + "d.jpg"}},
        {{mrYes, mrYes, mrCancel}, 3, {}},
        {{mrCancel}, 1, {}},
    };
    for (const Case& c : cases) {
        // The prompts gather messages over the whole test, so they are emptied to count each
        // case's questions alone.
        prompts.messages.clear();
        prompts.answers = c.answers;
        EXPECT_EQ(Read(lines), c.entries);
        EXPECT_EQ(prompts.messages.size(), c.questions);
    }
}

TEST_F(SlideListFile, AllMissingAndNoAtTheFirstQuestionGivesAnEmptyListAfterOneQuestion)
{
    // The one No covers the rest of the file, including the line of blanks, which yields neither
    // an entry nor a question.
    prompts.answers = {mrNo};
    EXPECT_TRUE(Read("/nowhere/\r\na.jpg\r\nb.jpg\r\n   \r\nc.jpg\r\n").empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(SlideListFile, TheOpticalDriveIsTriedOnlyAfterTheFullPath)
{
    const std::string cd = root + "cdrom";
    testenv::WriteFile(QString::fromStdString(cd + "/archive/old.jpg"), "x");
    // The drive's name has no slash at its end and photos starts with one, so this puts a second
    // a.jpg on the drive under the same full path as the first.
    testenv::WriteFile(QString::fromStdString(cd + photos + "a.jpg"), "x");
    struct Case {
        std::string drive;
        std::string lines;
        std::vector<std::string> entries;
        size_t questions;
    };
    // A picture found on the drive is listed under its path there, with its note kept:
    // /archive/old.jpg;n becomes the drive's name followed by /archive/old.jpg;n.
    const std::vector<Case> cases = {
        {cd, "/archive/\r\nold.jpg;n\r\n", {cd + "/archive/old.jpg;n"}, 0},
        {cd, photos + "a.jpg\r\n", {photos + "a.jpg"}, 0},  // on both: the list's own path wins
        {"", "/archive/\r\nold.jpg;n\r\n", {}, 1},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        // The drive is a setting of the list that loading does not take from the file, so each
        // case sets its own before reading.
        list.CDDrive = c.drive;
        EXPECT_EQ(Read(c.lines), c.entries) << c.lines;
        EXPECT_EQ(prompts.messages.size(), c.questions) << c.lines;
    }
}

// Nothing after a NUL is a path: the system would open the name before it, another picture.
TEST_F(SlideListFile, APathHoldingANulIsAMissingPicture)
{
    // The picture before the NUL exists; a folder line holding one leads the next name astray.
    for (const std::string& lines :
         {photos + std::string("a.jpg\0.png", 10), photos + std::string("a.jpg\0/\r\nb.jpg", 14)}) {
        prompts.messages.clear();
        prompts.answers = {mrYes};
        EXPECT_TRUE(Read(lines + "\r\n").empty());
        ASSERT_EQ(prompts.messages.size(), 1u);
        // The text still holds the NUL, so the name was not cut down to the existing a.jpg on its
        // way to the question.
        EXPECT_TRUE(prompts.messages[0].text.contains(QChar(0)));
    }
}

// The reader tells its caller whether the list holds all the file does, so a list cut short is
// never saved over its file.
TEST_F(SlideListFile, ReadingTellsWhetherTheWholeFileWasRead)
{
    const testenv::ScopedLocale englishErrors(LC_MESSAGES, "C");  // the system error texts below
    testenv::WriteFile(QString::fromStdString(root + "whole.glm"), photos + "\r\na.jpg\r\nmissing.jpg\r\nb.jpg\r\n");
    testenv::WriteFile(QString::fromStdString(root + "closed.glm"), photos + "\r\na.jpg\r\n");
    chmod((root + "closed.glm").c_str(), 0);
    struct Case {
        const char* what;
        std::string file;
        std::deque<int> answers;
        bool whole;
        int count;
        std::string message;    // the report about the list file itself, "" for none
        bool ordinary = false;  // read with an ordinary user's rights
    };
    const std::vector<Case> cases = {
        {"every line read, a missing picture skipped", root + "whole.glm", {mrYes}, true, 2, ""},
        {"cancelled at the missing picture", root + "whole.glm", {mrCancel}, false, 0, ""},
        {"no such list", root + "absent.glm", {}, true, 0, "File: " + root + "absent.glm does not exist."},
        {"a folder is no list", photos, {}, true, 0, "File: " + photos + " does not exist."},
        {"a list that may not be read",
         root + "closed.glm",
         {},
         false,
         0,
         "Cannot read file " + root + "closed.glm: Permission denied",
         true},
        // A regular file whose reading fails at once: the process's own memory, from address 0.
        {"a read that fails", "/proc/self/mem", {}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.messages.clear();
        prompts.answers = c.answers;
        list.Add("/left/over.jpg");
        bool whole = false;
        {
            std::optional<testenv::AsOrdinaryUser> ordinary;
            if (c.ordinary) ordinary.emplace();
            whole = list.LoadFromFile(c.file);
        }
        EXPECT_EQ(whole, c.whole);
        EXPECT_EQ(list.Count(), c.count);
        const bool reported = !prompts.messages.empty() && prompts.messages.back().kind == MessageKind::Plain;
        EXPECT_EQ(reported ? prompts.messages.back().text.toStdString() : "", c.message);
        if (reported) {
            EXPECT_EQ(prompts.messages.back().buttons, mbOK);
        }
    }
}

TEST_F(SlideListFile, BadBytesAreReadWithoutCrashing)
{
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) % 256);
    const std::string longLine(1 << 20, 'y');
    const std::vector<std::string> inputs = {
        garbage,  std::string("\0\0\0;\0\r\n", 7), photos + "\r\n\xff\xfe\xc3(.jpg;\xe9t\xe9\r\n",
        longLine, longLine + ";" + longLine,       "   \t  ",
        ";;;;;;",
    };
    prompts.answers.assign(10000, mrNo);
    for (const std::string& input : inputs) {
        Read(input);
        EXPECT_EQ(list.Count(), 0);
    }
}

// A save of the list killed before its rename left the new text beside it; reading the list
// clears it away at once, and leaves a temporary that a running save holds.
TEST_F(SlideListFile, ReadingAListRemovesTheTemporaryOfAKilledSave)
{
    testenv::WriteFile(QString::fromStdString(root + ".glimora-Kx81ab"), photos + "\r\na.jpg\r\n");
    testenv::WriteFile(QString::fromStdString(root + ".glimora-Held00"), "being written");
    // A flock belongs to the open file, not to the process, so this descriptor stands for another
    // program's running save even though the reader is in the same process. Closing it releases
    // the lock, so that has to wait until the checks are done.
    const int held = open((root + ".glimora-Held00").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(Read(photos + "\r\nb.jpg\r\n"), std::vector<std::string>{photos + "b.jpg"});
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(root + ".glimora-Kx81ab")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(root + ".glimora-Held00")));
    close(held);
}

TEST_F(SlideListFile, WritesAFolderLineWheneverTheFolderChanges)
{
    // This folder is never created: saving works from the text of the entries and does not look
    // for the pictures.
    const std::string scans = root + "scans/";
    const std::string note1200(1200, 'z');
    list.Add(photos + "a.jpg;x");
    list.Add(photos + "b.jpg");
    list.Add(scans + "c.png");
    list.Add(photos + "d.jpg;" + note1200);
    list.Add("bare.jpg");
    list.SaveToFile(root + "out.glm");
    // The return to photos after scans writes the photos line a second time. bare.jpg has no
    // folder, so its folder line is empty, which gives the two line ends in a row before it.
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(root + "out.glm")),
              photos + "\r\na.jpg;x\r\nb.jpg\r\n" + scans + "\r\nc.png\r\n" + photos + "\r\nd.jpg;" +
                  note1200.substr(0, 998) + "\r\n\r\nbare.jpg\r\n");
}

// What the writer writes, the reader reads back as the same entries, and writing those again
// gives the same bytes.
TEST_F(SlideListFile, WhatIsWrittenIsReadBack)
{
    const std::string upper = root + "Photos/";           // another folder than photos/ on a case-sensitive disk
    const std::string odd = photos + "caf\xe9 \xff.jpg";  // not UTF-8
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(photos + "sub")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(upper)));
    // The pictures must exist, or reading the list back would ask about them. Their names are
    // passed on as plain bytes, since turning the one that is not UTF-8 into a QString could
    // change it.
    for (const std::string& name : {photos + "  lead.jpg", photos + "trail.jpg  ", photos + "sub/e.jpg",
                                    upper + "a.jpg", root + "scans.jpg", odd})
        paths::WriteFileAtomically(name, "x");
    // A note with semicolons, colons and a blank of its own: just the first semicolon separates it
    // from the path, and the rest has to come back unchanged.
    const std::string tail = ";2001:07:14 10:22:33;1/250;8;0;0;50";
    // A line "  a.jpg  ;note" is read elsewhere as a.jpg;note, yet here the blanks that belong to
    // a file's real name have to survive the trip, with a note and without.
    const std::vector<std::vector<std::string>> cases = {
        {photos + "a.jpg" + tail, photos + "b.jpg", photos + "c.png;x", photos + "d.jpg"},
        {photos + "a.jpg", root + "scans.jpg", photos + "b.jpg", photos + "a.jpg"},  // folders A, B, A
        // A name that begins with blanks, before an annotation and without one.
        {photos + "  lead.jpg;note", photos + "a.jpg;n"},
        {photos + "a.jpg", photos + "  lead.jpg;note", photos + "b.jpg"},
        {photos + "  lead.jpg", photos + "trail.jpg  "},
        // Folders are compared exactly: letter case, and a folder below another.
        {photos + "a.jpg", upper + "a.jpg", photos + "b.jpg"},
        {photos + "a.jpg", photos + "sub/e.jpg", photos + "b.jpg"},
        {odd + ";\x01\xfe;1/250", photos + "a.jpg;;;"},
        {},
    };
    for (const auto& entries : cases) {
        list.Clear();
        for (const std::string& entry : entries) list.Add(entry);
        list.SaveToFile(root + "first.glm");
        const std::string written = testenv::ReadFile(QString::fromStdString(root + "first.glm"));
        EXPECT_TRUE(list.LoadFromFile(root + "first.glm"));
        std::vector<std::string> read;
        for (int i = 0; i < list.Count(); ++i) read.push_back(list.Strings(i));
        EXPECT_EQ(read, entries) << written;
        // Equal entries alone would not show a file that changes with each save, so the bytes of
        // the second save are compared with the first.
        list.SaveToFile(root + "again.glm");
        EXPECT_EQ(testenv::ReadFile(QString::fromStdString(root + "again.glm")), written);
    }
    EXPECT_TRUE(prompts.messages.empty());
    unlink(odd.c_str());  // Qt's clean-up cannot name it
}

TEST_F(SlideListFile, EmptyListWritesAnEmptyFile)
{
    list.SaveToFile(root + "empty.glm");
    // With no entries there is not even a folder line to write, but the file is still created.
    EXPECT_TRUE(paths::FileExists(root + "empty.glm"));
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(root + "empty.glm")), "");
}

TEST_F(SlideListFile, AFailedSaveRaisesAndKeepsTheOldFile)
{
    list.Add(photos + "a.jpg");
    // Saving does not create missing folders; it throws instead.
    EXPECT_THROW(list.SaveToFile(root + "no/such/folder/list.glm"), Exception);
    EXPECT_THROW(list.SaveToFile(""), Exception);

    // Neither the folder nor the file may be written.
    const std::string locked = root + "locked/";
    testenv::WriteFile(QString::fromStdString(locked + "list.glm"), "old contents\r\n");
    chmod((locked + "list.glm").c_str(), 0444);
    chmod(locked.c_str(), 0555);
    {
        // Root may write whatever the modes say, so the refusal shows only with an ordinary user's
        // rights.
        testenv::AsOrdinaryUser ordinary;
        EXPECT_THROW(list.SaveToFile(locked + "list.glm"), Exception);
    }
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(locked + "list.glm")), "old contents\r\n");
    // Makes the folder writable again, without which an ordinary user could not remove the file in
    // it when cleaning up.
    chmod(locked.c_str(), 0755);

    const std::string kept = root + "kept.glm";
    testenv::WriteFile(QString::fromStdString(kept), "old contents\r\n");
    // The failed saves left the entries in the list, so the same list can now be saved over an
    // existing file.
    list.SaveToFile(kept);
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(kept)), photos + "\r\na.jpg\r\n");
    // The temporaries' names begin with a dot, so without QDir::Hidden they would not be listed
    // and the check would pass whatever was left.
    EXPECT_TRUE(QDir(QString::fromStdString(root)).entryList({".glimora-*"}, QDir::Files | QDir::Hidden).isEmpty())
        << "no temporary file left behind";
}

}  // namespace
