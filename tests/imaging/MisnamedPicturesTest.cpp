// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Pictures saved under another kind's name are read by the reader their content names, on every
// path that reads a picture: the fit (show, full-screen view, thumbnails), the properties' header
// and the memory a fit is told to take.
#include "ImagingTestSupport.h"
#include "JpegTestPictures.h"
#include "common/FormatPictures.h"
#include "common/Quadrants.h"
#include "common/TestEnvironment.h"
#include "imaging/FitMemory.h"
#include "imaging/JpegEncoder.h"
#include "imaging/JpegEx.h"
#include "imaging/PictureHeader.h"
#include "imaging/PictureKind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using imagingtest::Bytes;

// The picture as a file of the kind the extension names.
std::string FileOfKind(const QImage& picture, const char* extension)
{
    if (std::string(extension) == ".jpg") return EncodeJpeg(picture, 95);
    return formatpictures::Encoded(picture, extension).value();
}

TEST(MisnamedPictures, ReadByTheirContentOnEveryPath)
{
    const QString folder = testenv::NewFolder("misnamed");
    const QImage picture = quadrants::Picture(240, 160);
    // Another picture held before, of another shape: a loader that refitted what it held would
    // give its shape, one that read nothing a single pixel.
    const std::string before = jpegtest::JpegFile(folder, "before.jpg", 100, 100);
    struct Case {
        const char* kind;  // the content's extension
        const char* name;  // the name it is saved under
    };
    const std::vector<Case> cases{
        {".jpg", "jpeg.png"},  {".jpg", "jpeg.bmp"},  {".jpg", "jpeg.webp"}, {".jpg", "jpeg.heic"},
        {".png", "png.jpg"},   {".png", "png.bmp"},   {".bmp", "bmp.jpg"},   {".bmp", "bmp.png"},
        {".webp", "webp.jpg"}, {".webp", "webp.png"}, {".heic", "heic.jpg"}, {".heic", "heic.bmp"},
        {".avif", "avif.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = FileOfKind(picture, c.kind);
        testenv::WriteFile(folder + "/" + c.name, bytes);
        testenv::WriteFile(folder + "/right" + c.kind, bytes);
        const std::string misnamed = Bytes(folder + "/" + c.name);
        const std::string named = Bytes(folder + "/right" + c.kind);
        EXPECT_EQ(picturekind::OfFile(misnamed), picturekind::OfFile(named));

        TJPEGImageEx rightly(88, 88);
        rightly.LoadFromFile(named);
        for (const bool reused : {false, true}) {
            SCOPED_TRACE(reused ? "a loader that held another picture" : "a new loader");
            TJPEGImageEx loader(88, 88);
            if (reused) loader.LoadFromFile(before);
            loader.LoadFromFile(misnamed);
            EXPECT_EQ(loader.Picture().size(), QSize(88, 59));
            EXPECT_EQ(loader.Picture().size(), rightly.Picture().size());
            quadrants::ExpectQuadrants(loader.Picture(), 24);
        }

        const PictureHeader header = ReadPictureHeader(misnamed, picturekind::OfFile(misnamed));
        EXPECT_EQ(QSize(header.width, header.height), QSize(240, 160));
        EXPECT_EQ(header.bitsPerPixel, ReadPictureHeader(named, picturekind::OfFile(named)).bitsPerPixel);
        EXPECT_GT(FitMemoryBytes(misnamed, 88, 88), 0);
        EXPECT_EQ(FitMemoryBytes(misnamed, 88, 88), FitMemoryBytes(named, 88, 88));
    }
}

}  // namespace
