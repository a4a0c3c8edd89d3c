// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/TestEnvironment.h"
#include "imaging/PictureKind.h"
#include "platform/Exception.h"
#include "platform/Paths.h"
#include "slides/DroppedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>

namespace {

using namespace droppedfiles;

TEST(DroppedFiles, PicturesByExtensionWithoutCase)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"/p/x.jpg", true},
        {"/p/x.JPG", true},
        {"/p/x.Png", true},
        {"/p/x.bmp", true},
        {"/p/y.jpeg", true},
        {"/p/y.JPE", true},
        {"/p/y.jfif", true},
        {"/p/w.webp", true},
        {"/p/h.HEIC", true},
        {"/p/h.heif", true},
        {"/p/a.avif", true},
        {"/p/z.gif", false},
        {"/p/z.tiff", false},
        {"/p/list.glm", false},
        {"/p/jpg", false},
        // The extension is the part after the name's last dot, not the folder's.
        {"/p.jpg/readme", false},
    };
    for (const auto& [path, picture] : cases)
        EXPECT_EQ(picturekind::OfName(path) != picturekind::Kind::None, picture) << path;
}

TEST(DroppedFiles, PathsAListFileCanHold)
{
    const std::vector<std::pair<std::string, bool>> cases{
        {"/p/a b.jpg", true},
        {"/p/ lead.jpg", true},
        {"/p/a;b.jpg", false},
        {"/p/line\nbreak.jpg", false},
        {"/p/cr\r.jpg", false},
        // Read back, the blanks at the end would be cut off.
        {"/p/a.jpg ", false},
        {"/p/a.jpg\t", false},
    };
    for (const auto& [path, holds] : cases) EXPECT_EQ(ListCanHold(path), holds) << path;
}

TEST(DroppedFiles, FolderGivesItsJpgOrEveryPictureInCaseFreeNameOrder)
{
    const QString folder = testenv::NewFolder("dropped");
    for (const char* name : {"b.JPG", "a.jpg", ".hidden.jpg", "c.png", "d.bmp", "e.jpeg", "_u.jpg", "inner/deep.jpg",
                             "f.webp", "G.HEIC", "h.avif", "i.gif", "j.glm"})
        testenv::WriteFile(folder + "/" + name, "x");
    ASSERT_TRUE(QDir(folder).mkdir("sub.jpg"));
    const std::string base = paths::FromQString(folder) + "/";
    // Upper-cased, "_" comes after the letters; folded to lower case it would come first.
    const std::vector<std::string> expected{base + ".hidden.jpg", base + "a.jpg", base + "b.JPG", base + "sub.jpg",
                                            base + "_u.jpg"};
    EXPECT_EQ(FolderPictures(base, false), expected);
    EXPECT_EQ(FolderPictures(paths::FromQString(folder), false), expected) << "without the trailing separator";
    EXPECT_THROW(FolderPictures(base + "absent", false), Exception);
    // Every kind of picture, in the same order.
    const std::vector<std::string> everyKind{base + ".hidden.jpg", base + "a.jpg",   base + "b.JPG",   base + "c.png",
                                             base + "d.bmp",       base + "e.jpeg",  base + "f.webp",  base + "G.HEIC",
                                             base + "h.avif",      base + "sub.jpg", base + "_u.jpg"};
    EXPECT_EQ(FolderPictures(base, true), everyKind);
}

// Names equal but for case come in one order however the folder happens to list them.
TEST(DroppedFiles, FolderOrderDoesNotDependOnTheOrderOfReading)
{
    std::vector<std::string> names{"b.jpg", "B.JPG", "a.jpg", "A.jpg"};
    const std::vector<std::string> expected{"A.jpg", "a.jpg", "B.JPG", "b.jpg"};
    std::sort(names.begin(), names.end());
    do {
        EXPECT_EQ(InFolderOrder(names), expected) << names[0] << " " << names[1] << " " << names[2] << " " << names[3];
    } while (std::next_permutation(names.begin(), names.end()));
}

}  // namespace
