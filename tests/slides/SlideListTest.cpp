#include "common/TestEnvironment.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"
#include "slides/SlideList.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>

#include <unistd.h>

namespace {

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
        for (const char* name : {"a.jpg", "b.jpg", "c.png", "d.jpg"}) testenv::WriteFile(QString::fromStdString(photos + name), "x");
    }

    std::vector<std::string> Read(const std::string& contents)
    {
        testenv::WriteFile(QString::fromStdString(root + "list.glm"), contents);
        readWhole = list.LoadFromFile(root + "list.glm");
        std::vector<std::string> entries;
        for (int i = 0; i < list.Count(); ++i) entries.push_back(list.Strings(i));
        return entries;
    }

    std::string root;
    std::string photos;
    TSlideList list;
    bool readWhole = false;
    ScriptedPrompts prompts;
};

TEST(ExtractSlidePath, TakesTheTrimmedTextBeforeTheFirstSemicolon)
{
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
        {"a.jpg\r\n", {photos + "a.jpg"}},                          // bare name before any folder: current directory
        {"../photos/b.jpg\r\n", {photos + "b.jpg"}},                // relative path line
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
    ASSERT_EQ(prompts.messages.size(), 1u);
    const MessageRequest& asked = prompts.messages[0];
    EXPECT_EQ(asked.caption, QString::fromStdString("Cannot find file in " + root + "list.glm"));
    EXPECT_EQ(asked.text, QString::fromStdString("An error occured when trying to read the file: " + photos +
                                                 "  a.jpg.   The file cannot be found.  Perhaps the file is on a CD "
                                                 "that is not currently mounted.\r\rDo you want to see further "
                                                 "error messages?"));
    EXPECT_EQ(asked.buttons, mbYes | mbNo | mbCancel);
    EXPECT_EQ(asked.defaultButton, mbNo);
    EXPECT_EQ(asked.kind, MessageKind::Warning);
}

TEST_F(SlideListFile, AnswersDecideWhatHappensToTheRest)
{
    const std::string lines = photos + "\r\nx1.jpg\r\na.jpg\r\nx2.jpg\r\nb.jpg\r\nx3.jpg\r\nd.jpg\r\n";
    struct Case {
        std::deque<int> answers;
        size_t questions;
        std::vector<std::string> entries;
        bool whole;  // skipping a missing picture still reads the whole list; Cancel does not
    };
    const std::vector<Case> cases = {
        {{mrYes, mrYes, mrYes}, 3, {photos + "a.jpg", photos + "b.jpg", photos + "d.jpg"}, true},
        {{mrNo}, 1, {photos + "a.jpg", photos + "b.jpg", photos + "d.jpg"}, true},
        {{mrYes, mrYes, mrCancel}, 3, {}, false},
        {{mrCancel}, 1, {}, false},
    };
    for (const Case& c : cases) {
        prompts.messages.clear();
        prompts.answers = c.answers;
        EXPECT_EQ(Read(lines), c.entries);
        EXPECT_EQ(prompts.messages.size(), c.questions);
        EXPECT_EQ(readWhole, c.whole);
    }
}

TEST_F(SlideListFile, AllMissingAndNoAtTheFirstQuestionGivesAnEmptyListAfterOneQuestion)
{
    prompts.answers = {mrNo};
    EXPECT_TRUE(Read("/nowhere/\r\na.jpg\r\nb.jpg\r\n   \r\nc.jpg\r\n").empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(SlideListFile, MissingFileIsLookedForOnTheOpticalDrive)
{
    const std::string cd = root + "cdrom";
    testenv::WriteFile(QString::fromStdString(cd + "/archive/old.jpg"), "x");
    list.CDDrive = cd;
    EXPECT_EQ(Read("/archive/\r\nold.jpg;n\r\n"), std::vector<std::string>{cd + "/archive/old.jpg;n"});
    EXPECT_TRUE(prompts.messages.empty());
    list.CDDrive.clear();
    EXPECT_TRUE(Read("/archive/\r\nold.jpg;n\r\n").empty());
    EXPECT_EQ(prompts.messages.size(), 1u);
}

TEST_F(SlideListFile, MissingOrUnusableListFileIsReportedAndLeavesTheListEmpty)
{
    list.Add("/left/over.jpg");
    const std::string folderName = photos;
    for (const std::string& name : {root + "absent.glm", folderName}) {
        prompts.messages.clear();
        EXPECT_FALSE(list.LoadFromFile(name));
        EXPECT_EQ(list.Count(), 0);
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(prompts.messages[0].text, QString::fromStdString("File: " + name + " does not exist."));
        EXPECT_EQ(prompts.messages[0].buttons, mbOK);
    }
}

TEST_F(SlideListFile, BadBytesAreReadWithoutCrashing)
{
    std::string garbage;
    for (int i = 0; i < 4096; ++i) garbage += char((i * 7919) % 256);
    const std::string longLine(1 << 20, 'y');
    const std::vector<std::string> inputs = {
        garbage,
        std::string("\0\0\0;\0\r\n", 7),
        photos + "\r\n\xff\xfe\xc3(.jpg;\xe9t\xe9\r\n",
        longLine,
        longLine + ";" + longLine,
        "   \t  ",
        ";;;;;;",
    };
    prompts.answers.assign(10000, mrNo);
    for (const std::string& input : inputs) {
        Read(input);
        EXPECT_EQ(list.Count(), 0);
    }
}

TEST_F(SlideListFile, EntryBytesSurviveAWriteAndARead)
{
    const std::string odd = photos + "caf\xe9 \xff.jpg";  // not UTF-8
    paths::WriteFileAtomically(odd, "x");
    ASSERT_TRUE(paths::FileExists(odd));
    list.Add(odd + ";\x01\xfe;1/250");
    list.SaveToFile(root + "out.glm");
    list.LoadFromFile(root + "out.glm");
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), odd + ";\x01\xfe;1/250");
    unlink(odd.c_str());  // Qt's clean-up cannot name it
}

TEST_F(SlideListFile, WritesAFolderLineWheneverTheFolderChanges)
{
    const std::string scans = root + "scans/";
    const std::string note1200(1200, 'z');
    list.Add(photos + "a.jpg;x");
    list.Add(photos + "b.jpg");
    list.Add(scans + "c.png");
    list.Add(photos + "d.jpg;" + note1200);
    list.Add("bare.jpg");
    list.SaveToFile(root + "out.glm");
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(root + "out.glm")),
              photos + "\r\na.jpg;x\r\nb.jpg\r\n" + scans + "\r\nc.png\r\n" + photos + "\r\nd.jpg;" +
                  note1200.substr(0, 998) + "\r\n\r\nbare.jpg\r\n");
}

TEST_F(SlideListFile, ReadingWhatWasWrittenReproducesItLineForLine)
{
    const std::string file = photos + "\r\na.jpg;2001:07:14 10:22:33;1/250;8;0;0;50\r\nb.jpg\r\n" + photos +
                             "sub/../c.png\r\nd.jpg;x\r\n";
    Read(file);
    ASSERT_EQ(list.Count(), 4);
    list.SaveToFile(root + "again.glm");
    const std::string first = testenv::ReadFile(QString::fromStdString(root + "again.glm"));
    list.LoadFromFile(root + "again.glm");
    list.SaveToFile(root + "again.glm");
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(root + "again.glm")), first);
    EXPECT_EQ(first, photos + "\r\na.jpg;2001:07:14 10:22:33;1/250;8;0;0;50\r\nb.jpg\r\nc.png\r\nd.jpg;x\r\n");
}

TEST_F(SlideListFile, EmptyListWritesAnEmptyFile)
{
    list.SaveToFile(root + "empty.glm");
    EXPECT_TRUE(paths::FileExists(root + "empty.glm"));
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(root + "empty.glm")), "");
}

TEST_F(SlideListFile, AFailedSaveRaisesAndKeepsTheOldFile)
{
    list.Add(photos + "a.jpg");
    EXPECT_THROW(list.SaveToFile(root + "no/such/folder/list.glm"), Exception);
    EXPECT_THROW(list.SaveToFile(""), Exception);

    const std::string kept = root + "kept.glm";
    testenv::WriteFile(QString::fromStdString(kept), "old contents\r\n");
    const std::string locked = root + "locked/";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(locked)));
    testenv::WriteFile(QString::fromStdString(locked + "list.glm"), "old contents\r\n");
    QFile::setPermissions(QString::fromStdString(locked), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (geteuid() != 0) {  // root writes anywhere
        EXPECT_THROW(list.SaveToFile(locked + "list.glm"), Exception);
        EXPECT_EQ(testenv::ReadFile(QString::fromStdString(locked + "list.glm")), "old contents\r\n");
    }
    QFile::setPermissions(QString::fromStdString(locked), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                             QFileDevice::ExeOwner);
    list.SaveToFile(kept);
    EXPECT_EQ(testenv::ReadFile(QString::fromStdString(kept)), photos + "\r\na.jpg\r\n");
    EXPECT_EQ(QDir(QString::fromStdString(root)).entryList({"kept.glm.*"}, QDir::Files).size(), 0)
        << "no temporary file left behind";
}

TEST(SlideListOwnership, ClearFreesAttachedObjectsButDeleteDoesNot)
{
    TSlideList list;
    QPointer<QObject> first = new QObject;
    QPointer<QObject> second = new QObject;
    list.AddObject("/a.jpg", first);
    list.AddObject("/b.jpg", second);
    EXPECT_EQ(list.IndexOfObject(second), 1);
    list.Delete(1);
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(list.IndexOfObject(second), -1);
    delete second;
    list.Clear();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
