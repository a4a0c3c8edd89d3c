// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ThumbnailTestPictures.h"
#include "common/OrientedPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegImage.h"
#include "platform/Exception.h"
#include "slides/ThumbnailCache.h"
#include "slides/ThumbnailPath.h"
#include "slides/ThumbnailPicture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <cstdio>
#include <functional>

#include <cstdio>

#include <unistd.h>

namespace {

using testenv::ErrorOf;

// A folder of pictures and a cache root of its own.
class ThumbnailCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        photos = paths::FromQString(testenv::NewFolder("photos")) + "/";
        root = paths::FromQString(testenv::NewFolder("cache")) + "/";
    }

    std::string Picture(const std::string& name, int width, int height)
    {
        thumbtest::WritePicture(photos + name, width, height);
        return photos + name;
    }
    std::string CacheFileOf(const std::string& picture) const { return thumbnailpath::CacheFileName(root, picture); }

    std::string photos;
    std::string root;
};

TEST_F(ThumbnailCacheTest, MakesBaselineThumbnailsByEachFormatsSizeRule)
{
    struct Case {
        std::string name;
        int width, height;
        QSize thumbnail;
    };
    const std::vector<Case> cases = {
        {"wide.png", 800, 600, {87, 65}},
        {"wide.jpg", 800, 600, {88, 66}},
        {"small.bmp", 50, 40, {87, 70}},
        {"small.jpg", 50, 40, {88, 70}},
        {"WIDE.PNG", 800, 600, {87, 65}},
        {"WIDE.JPG", 800, 600, {88, 66}},
        {"SMALL.BMP", 50, 40, {87, 70}},
        // The newer kinds go through the fitted loader, as a JPEG does.
        {"wide.jpeg", 800, 600, {88, 66}},
        {"wide.webp", 800, 600, {88, 66}},
        {"small.webp", 50, 40, {88, 70}},
        {"wide.heic", 200, 150, {88, 66}},
        {"wide.avif", 200, 150, {88, 66}},
    };
    TThumbnailCache cache(root);
    for (const Case& c : cases) {
        const std::string picture = Picture(c.name, c.width, c.height);
        const std::string thumbnail = cache.ThumbnailFor(picture);
        ASSERT_EQ(thumbnail, root + "GLMcache" + picture + ".jpg") << c.name;
        EXPECT_EQ(thumbtest::JpegSize(thumbnail), c.thumbnail) << c.name;
        // A baseline frame (SOF0), never a progressive one (SOF2).
        const std::string bytes = testenv::ReadFile(paths::ToDisplay(thumbnail));
        EXPECT_NE(bytes.find("\xFF\xC0"), std::string::npos) << c.name;
        EXPECT_EQ(bytes.find("\xFF\xC2"), std::string::npos) << c.name;
    }
}

TEST_F(ThumbnailCacheTest, ThumbnailsOfEveryKindHoldTheWholePictureReadByItsContent)
{
    struct Case {
        const char* name;
        const char* writtenAs;
        QSize thumbnail;
    };
    const std::vector<Case> cases{
        {"photo.webp", "photo.webp", {88, 66}},
        {"photo.heic", "photo.heic", {88, 66}},
        {"photo.avif", "photo.avif", {88, 66}},
        // A PNG under a JPEG's name is a PNG, with the PNG's size rule.
        {"png.jpg", "png.png", {87, 65}},
        {"heic.jpeg", "heic.heic", {88, 66}},
        // A JPEG under another kind's name is a JPEG, read whole, with the JPEG's size rule.
        {"jpeg.png", "jpeg.jpg", {88, 66}},
        {"jpeg.bmp", "jpeg.jpeg", {88, 66}},
        {"jpeg.webp", "jpeg.jpg", {88, 66}},
        {"jpeg.heic", "jpeg.jpg", {88, 66}},
        {"bmp.jpg", "bmp.bmp", {87, 65}},
        {"png.bmp", "png.png", {87, 65}},
        {"webp.png", "webp.webp", {88, 66}},
        {"avif.bmp", "avif.avif", {88, 66}},
    };
    TThumbnailCache cache(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string written = Picture(c.writtenAs, 200, 150);
        const std::string picture = photos + c.name;
        if (written != picture) {
            ASSERT_EQ(std::rename(written.c_str(), picture.c_str()), 0);
        }
        const std::string thumbnail = cache.ThumbnailFor(picture);
        ASSERT_EQ(thumbnail, root + "GLMcache" + picture + ".jpg");
        TJPEGImage jpeg;
        jpeg.LoadFromFile(thumbnail);
        // The tile's own drawing, where the cache has none, rounds for every kind.
        const std::vector<std::pair<QImage, QSize>> drawn{{jpeg.Bitmap(), c.thumbnail},
                                                          {thumbnailpicture::TilePicture(picture, true), {88, 66}}};
        for (const auto& [shown, size] : drawn) {
            ASSERT_EQ(shown.size(), size);
            quadrants::ExpectQuadrants(shown, 16);
        }
    }
}

TEST_F(ThumbnailCacheTest, NamesakesOfOneFolderKeepAThumbnailEach)
{
    TThumbnailCache cache(root);
    const std::string jpeg = cache.ThumbnailFor(Picture("beach.jpg", 800, 600));
    const std::string png = cache.ThumbnailFor(Picture("beach.png", 100, 50));
    const std::string bmp = cache.ThumbnailFor(Picture("beach.bmp", 50, 40));
    EXPECT_EQ(thumbtest::JpegSize(jpeg), QSize(88, 66));
    EXPECT_EQ(thumbtest::JpegSize(png), QSize(87, 43));
    EXPECT_EQ(thumbtest::JpegSize(bmp), QSize(87, 70));
}

TEST_F(ThumbnailCacheTest, RebuildsUnlessThePictureIsFromAnEarlierTwoSecondSlot)
{
    const std::time_t slot = thumbtest::SlotStart(2025, 3, 14, 9, 26, 52);
    struct Case {
        const char* what;
        std::time_t picture;
        bool rebuilt;
    };
    const std::vector<Case> cases = {
        {"same slot", slot + 1, true},
        {"newer", slot + 60, true},
        {"older", slot - 1, false},
    };
    TThumbnailCache cache(root);
    const std::string picture = Picture("a.jpg", 64, 48);
    for (const Case& c : cases) {
        const std::string thumbnail = cache.ThumbnailFor(picture);
        thumbtest::SetModified(thumbnail, slot);
        thumbtest::SetModified(picture, c.picture);
        const ino_t before = thumbtest::Inode(thumbnail);
        EXPECT_EQ(cache.ThumbnailFor(picture), thumbnail) << c.what;
        // Thumbnails are written through a new file, so a rebuilt one has a new inode.
        EXPECT_EQ(thumbtest::Inode(thumbnail) != before, c.rebuilt) << c.what;
    }
}

TEST_F(ThumbnailCacheTest, AFreshButUnreadableThumbnailIsRebuilt)
{
    TThumbnailCache cache(root);
    const std::string picture = Picture("a.jpg", 800, 600);
    const std::string thumbnail = cache.ThumbnailFor(picture);
    const std::string whole = testenv::ReadFile(paths::ToDisplay(thumbnail));
    const size_t scan = whole.find("\xFF\xDA") + 20;
    std::string damagedScan = whole;
    damagedScan.replace(scan, 64, 64, '\x55');
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"zero bytes", ""},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"not a JPEG", std::string(600, 'x')},
        {"scrambled tables", whole.substr(0, 200) + std::string(whole.size() - 202, '\x01') + "\xFF\xD9"},
        // libjpeg only warns about these and would show grey or garbled blocks.
        {"damaged picture data", damagedScan},
        {"larger than a thumbnail", EncodeJpeg(QImage(120, 90, QImage::Format_RGB32))},
    };
    for (const auto& [what, bytes] : cases) {
        testenv::WriteFile(paths::ToDisplay(thumbnail), bytes);
        thumbtest::SetModified(picture, thumbtest::Modified(thumbnail) - 10);
        EXPECT_EQ(cache.ThumbnailFor(picture), thumbnail) << what;
        EXPECT_EQ(testenv::ReadFile(paths::ToDisplay(thumbnail)), whole) << what;
    }
}

TEST_F(ThumbnailCacheTest, ACacheThatCannotBeWrittenGivesNoThumbnail)
{
    const std::string picture = Picture("a.png", 80, 60);
    // The cache root lies under a plain file, so no folder can be made there.
    testenv::WriteFile(paths::ToDisplay(root + "file"), "x");
    EXPECT_EQ(TThumbnailCache(root + "file/").ThumbnailFor(picture), "");
    // The thumbnail's own name is taken by a folder, so the file cannot be written.
    QDir().mkpath(paths::ToDisplay(CacheFileOf(picture)));
    EXPECT_EQ(TThumbnailCache(root).ThumbnailFor(picture), "");
}

TEST_F(ThumbnailCacheTest, WhatHasNoThumbnailAndWhatFails)
{
    TThumbnailCache cache(root);
    EXPECT_EQ(cache.ThumbnailFor(photos + "missing.jpg"), "");
    EXPECT_EQ(cache.ThumbnailFor(Picture("other.gif", 10, 10)), "");
    testenv::WriteFile(paths::ToDisplay(photos + "broken.png"), "not a picture at all");
    EXPECT_EQ(ErrorOf([&] { cache.ThumbnailFor(photos + "broken.png"); }), "Error Reading File!");
    EXPECT_FALSE(paths::FileExists(CacheFileOf(photos + "broken.png")));
}

// HEIF files that libheif would stop the program on, or misread into a canvas of gigabytes, are
// refused as damaged pictures are, on the way to the cache and to the tile alike.
TEST_F(ThumbnailCacheTest, HeifFilesThatCannotBeMeasuredAreRefusedAsDamaged)
{
    TThumbnailCache cache(root);
    for (const char* name : {"regression-iden-of-no-picture.heic", "regression-overlay-behind-iloc-index.heic"}) {
        SCOPED_TRACE(name);
        const std::string picture = photos + name;
        testenv::WriteFile(paths::ToDisplay(picture),
                           testenv::ReadFile(testenv::FixturesDir() + "/../../fuzz/seeds/webpheif/" + name));
        EXPECT_EQ(ErrorOf([&] { cache.ThumbnailFor(picture); }), "Error Reading File!");
        EXPECT_FALSE(paths::FileExists(CacheFileOf(picture)));
        EXPECT_EQ(ErrorOf([&] { thumbnailpicture::TilePicture(picture, true); }), "Error Reading File!");
    }
}

TEST_F(ThumbnailCacheTest, ARelativePathIsTakenFromTheCurrentFolder)
{
    const std::string picture = Picture("a.jpg", 80, 60);
    const QString before = QDir::currentPath();
    QDir::setCurrent(paths::ToDisplay(photos));
    const std::string thumbnail = TThumbnailCache(root).ThumbnailFor("a.jpg");
    QDir::setCurrent(before);
    EXPECT_EQ(thumbnail, CacheFileOf(picture));
}

// What is at a path without following a link there: "link", "folder 700", "file 600 <bytes>".
std::string Found(const std::string& path)
{
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "nothing";
    char mode[8];
    std::snprintf(mode, sizeof mode, "%o", info.st_mode & 0777);
    if (S_ISLNK(info.st_mode)) return "link";
    if (S_ISDIR(info.st_mode)) return std::string("folder ") + mode;
    return std::string("file ") + mode;
}

// Links planted in the cache are never followed: where a file or a folder of the cache belongs, a
// link is replaced by the real thing and what it pointed at stays as it was; anything else in a
// folder's place leaves the tile to draw from the picture.
TEST_F(ThumbnailCacheTest, PlantedLinksAreReplacedNeverFollowed)
{
    const std::string picture = Picture("beach.png", 80, 60);
    const std::string firstFolder = photos.substr(0, photos.find('/', 1));  // "/tmp"
    const std::string cache = root + "GLMcache";
    const std::string decoy = paths::FromQString(testenv::NewFolder("decoy")) + "/";
    const std::string victim = decoy + "victim.txt";
    const std::string thumbnail = CacheFileOf(picture);
    const std::string inner = paths::ExtractFilePath(thumbnail);
    const auto plantLink = [](const std::string& target, const std::string& at) {
        QDir().mkpath(paths::ToDisplay(paths::ExtractFilePath(at)));
        ASSERT_EQ(symlink(target.c_str(), at.c_str()), 0) << at;
    };
    struct Case {
        const char* what;
        std::function<void()> plant;
        bool tile;           // the cache gives the thumbnail (else the tile draws from the picture)
        std::string placed;  // what then stands where the link or file was planted
        std::string at;
    };
    const std::vector<Case> cases{
        {"a link at the thumbnail, to another file", [&] { plantLink(victim, thumbnail); }, true, "file 600",
         thumbnail},
        {"a link at the thumbnail, leading nowhere", [&] { plantLink(decoy + "absent.jpg", thumbnail); }, true,
         "file 600", thumbnail},
        {"a link at the thumbnail, to a whole thumbnail",
         [&] {
             QImage white(87, 65, QImage::Format_RGB32);
             white.fill(Qt::white);
             testenv::WriteFile(paths::ToDisplay(decoy + "made.jpg"), EncodeJpeg(white));
             plantLink(decoy + "made.jpg", thumbnail);
         },
         true, "file 600", thumbnail},
        {"a link at the picture's folder", [&] { plantLink(decoy, inner.substr(0, inner.size() - 1)); }, true,
         "folder 700", inner.substr(0, inner.size() - 1)},
        {"a link at the first folder", [&] { plantLink(decoy, cache + firstFolder); }, true, "folder 700",
         cache + firstFolder},
        {"a link at GLMcache", [&] { plantLink(decoy, cache); }, true, "folder 700", cache},
        {"a file at the picture's folder",
         [&] {
             const std::string inTheWay = inner.substr(0, inner.size() - 1);
             testenv::WriteFile(paths::ToDisplay(inTheWay), "in the way");
             chmod(inTheWay.c_str(), 0644);
         },
         false, "file 644", inner.substr(0, inner.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(paths::ToDisplay(cache)).removeRecursively();
        QFile::remove(paths::ToDisplay(cache));
        testenv::WriteFile(paths::ToDisplay(victim), "precious");
        c.plant();
        const auto decoyHolds = [&] {
            return QDir(paths::ToDisplay(decoy)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System);
        };
        const QStringList planted = decoyHolds();
        const mode_t mask = umask(022);
        const std::string given = TThumbnailCache(root).ThumbnailFor(picture);
        umask(mask);
        EXPECT_EQ(given, c.tile ? thumbnail : "");
        EXPECT_EQ(Found(c.at), c.placed);
        // The cache's own thumbnail of the picture, never what a link led to.
        if (c.tile) {
            EXPECT_NE(QImage(paths::ToDisplay(given)).pixel(5, 5), qRgb(255, 255, 255));
        }
        EXPECT_EQ(testenv::ReadFile(paths::ToDisplay(victim)), "precious");
        EXPECT_EQ(decoyHolds(), planted);
    }
}

// Thumbnails tell which pictures a user has: whatever the umask, the cache is the user's alone.
// The cache folder is made private at its first use, which keeps the folders made before behind it.
TEST_F(ThumbnailCacheTest, TheCacheIsPrivateWhateverTheUmask)
{
    const std::string picture = Picture("a.jpg", 80, 60);
    const std::string home = paths::FromQString(testenv::NewFolder("home")) + "/";
    const std::string earlier = home + ".cache/GLMcache/earlier";
    QDir().mkpath(paths::ToDisplay(earlier));
    chmod((home + ".cache/GLMcache").c_str(), 0755);
    chmod(earlier.c_str(), 0755);
    const std::string fresh = paths::FromQString(testenv::NewFolder("fresh")) + "/.cache/";

    const mode_t mask = umask(0);
    const std::string made = TThumbnailCache(fresh).ThumbnailFor(picture);
    const std::string again = TThumbnailCache(home + ".cache/").ThumbnailFor(picture);
    umask(mask);
    ASSERT_EQ(made, thumbnailpath::CacheFileName(fresh, picture));
    EXPECT_EQ(Found(fresh), "folder 700");
    EXPECT_EQ(Found(fresh + "GLMcache"), "folder 700");
    for (std::string folder = paths::ExtractFilePath(made); folder.size() > fresh.size() + 9;
         folder = paths::ExtractFilePath(folder.substr(0, folder.size() - 1)))
        EXPECT_EQ(Found(folder), "folder 700") << folder;
    EXPECT_EQ(Found(made), "file 600");
    EXPECT_EQ(Found(again), "file 600");
    EXPECT_EQ(Found(home + ".cache/GLMcache"), "folder 700");
    EXPECT_EQ(Found(earlier), "folder 755");
}

// What each picture of a list gives: its thumbnail's bytes (relative to the cache), "" or the error.
std::vector<std::string> Results(TThumbnailCache& cache, const std::vector<std::string>& list)
{
    std::vector<std::string> results;
    for (const std::string& picture : list) {
        try {
            const std::string thumbnail = cache.ThumbnailFor(picture);
            results.push_back(thumbnail.empty() ? "(none)" : testenv::ReadFile(paths::ToDisplay(thumbnail)));
        } catch (const Exception& error) {
            results.push_back("error: " + error.Message());
        }
    }
    return results;
}

// The same, taken from the workers as an open takes them: asked again until each is done.
std::vector<std::string> TakenResults(TThumbnailCache& cache, const std::vector<std::string>& list)
{
    std::vector<std::string> results;
    for (const std::string& picture : list) {
        try {
            std::optional<std::string> thumbnail;
            while (!(thumbnail = cache.TakePrefetched(picture)))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            results.push_back(thumbnail->empty() ? "(none)" : testenv::ReadFile(paths::ToDisplay(*thumbnail)));
        } catch (const Exception& error) {
            results.push_back("error: " + error.Message());
        }
    }
    return results;
}

TEST_F(ThumbnailCacheTest, WorkersGiveWhatTheListWouldGiveAlone)
{
    std::vector<std::string> list;
    for (int i = 0; i < 24; ++i) {
        const char* extensions[] = {".jpg", ".png", ".bmp"};
        list.push_back(Picture("p" + std::to_string(i) + extensions[i % 3], 120 + 7 * i, 90 + 3 * i));
    }
    testenv::WriteFile(paths::ToDisplay(photos + "broken.jpg"), "not a JPEG");
    list.insert(list.begin() + 5, photos + "broken.jpg");
    list.insert(list.begin() + 9, photos + "missing.jpg");
    list.push_back(list[2]);
    list.push_back(list[5]);

    TThumbnailCache alone(root);
    const std::vector<std::string> expected = Results(alone, list);
    ASSERT_EQ(expected[5].substr(0, 18), "error: JPEG error ");
    ASSERT_EQ(expected[9], "(none)");

    for (const int threads : {1, 4, 0}) {
        TThumbnailCache pooled(paths::FromQString(testenv::NewFolder("pooled")) + "/");
        pooled.Prefetch(list, threads);
        EXPECT_EQ(Results(pooled, list), expected) << threads << " threads";
        // Taken in the list's order, pictures named twice included.
        TThumbnailCache taken(paths::FromQString(testenv::NewFolder("taken")) + "/");
        taken.Prefetch(list, threads);
        EXPECT_EQ(TakenResults(taken, list), expected) << threads << " threads, taken";
    }
    // A list dropped half way: what is left is made in the tiles' own calls.
    TThumbnailCache cancelled(paths::FromQString(testenv::NewFolder("cancelled")) + "/");
    cancelled.Prefetch(list, 2);
    cancelled.CancelPrefetch();
    EXPECT_EQ(Results(cancelled, list), expected);
}

// Each orientation upright in the cache's thumbnail (by each format's size rule, applied to the
// turned picture) and in the tile's own drawing; as stored with the setting off.
TEST_F(ThumbnailCacheTest, ThumbnailsStandAsTheCameraHeldThePicture)
{
    // 800 x 600, whose sizes the two rules tell apart.
    const QImage stored = quadrants::Picture(800, 600);
    const std::string jpeg = EncodeJpeg(stored, 95);
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const bool swaps = orientation >= 5;
        const std::string stem = photos + "o" + std::to_string(orientation);
        testenv::WriteFile(paths::ToDisplay(stem + ".jpg"), orientedpictures::OrientedJpeg(jpeg, orientation));
        testenv::WriteFile(paths::ToDisplay(stem + ".png"), orientedpictures::OrientedPng(stored, orientation));
        struct Case {
            std::string path;
            QSize thumbnail;  // JPEG rounds, PNG truncates; the tile's own drawing rounds
        };
        for (const Case& c : {Case{stem + ".jpg", {88, 66}}, Case{stem + ".png", {87, 65}}}) {
            SCOPED_TRACE(c.path);
            for (const bool autoRotate : {true, false}) {
                const bool turned = autoRotate && swaps;
                const QImage thumbnail = thumbnailpicture::MakeThumbnail(c.path, autoRotate);
                EXPECT_EQ(thumbnail.size(), turned ? c.thumbnail.transposed() : c.thumbnail) << autoRotate;
                EXPECT_EQ(orientedpictures::Corners(thumbnail),
                          orientedpictures::UprightCorners(autoRotate ? orientation : 1));
                const QImage tile = thumbnailpicture::TilePicture(c.path, autoRotate);
                EXPECT_EQ(tile.size(), turned ? QSize(66, 88) : QSize(88, 66)) << autoRotate;
                EXPECT_EQ(orientedpictures::Corners(tile),
                          orientedpictures::UprightCorners(autoRotate ? orientation : 1));
            }
        }
    }
}

// A cache file names the rule it was made under; one without the current rule's marker (made
// before rules were marked, or under the other setting) is made again, though fresh by its time.
TEST_F(ThumbnailCacheTest, AThumbnailOfAnotherRuleIsMadeAgain)
{
    const QImage stored = quadrants::Picture(160, 120);
    const std::string picture = photos + "sideways.jpg";
    testenv::WriteFile(paths::ToDisplay(picture), orientedpictures::OrientedJpeg(EncodeJpeg(stored, 95), 6));
    TThumbnailCache cache(root);
    const std::string thumbnail = cache.ThumbnailFor(picture);
    EXPECT_EQ(thumbtest::JpegSize(thumbnail), QSize(66, 88));
    const auto madeAgain = [&](auto change) {
        thumbtest::SetModified(picture, thumbtest::Modified(thumbnail) - 10);
        change();
        const ino_t before = thumbtest::Inode(thumbnail);
        EXPECT_EQ(cache.ThumbnailFor(picture), thumbnail);
        return thumbtest::Inode(thumbnail) != before;
    };
    EXPECT_FALSE(madeAgain([] {}));
    // Unmarked, as every thumbnail made before: sideways.
    EXPECT_TRUE(madeAgain([&] { SaveJpegFile(QImage(88, 66, QImage::Format_RGB32), thumbnail); }));
    EXPECT_EQ(thumbtest::JpegSize(thumbnail), QSize(66, 88));
    EXPECT_TRUE(madeAgain([&] { cache.SetAutoRotate(false); }));
    EXPECT_EQ(thumbtest::JpegSize(thumbnail), QSize(88, 66));
    EXPECT_FALSE(madeAgain([] {}));
    EXPECT_TRUE(madeAgain([&] { cache.SetAutoRotate(true); }));
    EXPECT_EQ(thumbtest::JpegSize(thumbnail), QSize(66, 88));
    // Written with the marker of the other rule.
    EXPECT_TRUE(madeAgain(
        [&] { SaveJpegFile(QImage(88, 66, QImage::Format_RGB32), thumbnail, 90, thumbnailpath::RuleMarker(false)); }));
    EXPECT_EQ(thumbtest::JpegSize(thumbnail), QSize(66, 88));
}

}  // namespace
