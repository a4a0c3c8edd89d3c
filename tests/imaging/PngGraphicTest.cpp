// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/PngGraphic.h"
#include "imaging/PngImage.h"

#include "common/TestEnvironment.h"
#include "imaging/Bitmap.h"
#include "imaging/ImagingTestSupport.h"
#include "imaging/PngTestFiles.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>

#include <dirent.h>
#include <zlib.h>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using imagingtest::Bytes;
using imagingtest::MakePng;
using testenv::ErrorOf;

QStringList PngFiles(const QString& dir)
{
    QStringList files = QDir(dir).entryList({"*.png"}, QDir::Files, QDir::Name);
    for (QString& file : files) file = dir + "/" + file;
    return files;
}

QImage Canvas(int width, int height, QRgb fill)
{
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(fill);
    return canvas;
}

// The picture drawn at (0, 0) onto a canvas of its size filled with the background.
QImage DrawnOver(const TPngGraphic& graphic, QRgb background)
{
    QImage canvas = Canvas(graphic.Width(), graphic.Height(), background);
    graphic.Draw(canvas, QRect(0, 0, graphic.Width(), graphic.Height()));
    return canvas;
}

// What a pixel of colour and alpha (255 opaque) drawn over the background must give.
QRgb Blended(QRgb pixel, QRgb background)
{
    const int inverted = 255 - qAlpha(pixel);
    const auto channel = [inverted](int source, int under) {
        return inverted == 0 ? source : inverted == 255 ? under : (inverted * under + (255 - inverted) * source) / 255;
    };
    return qRgb(channel(qRed(pixel), qRed(background)), channel(qGreen(pixel), qGreen(background)),
                channel(qBlue(pixel), qBlue(background)));
}

// The first pixel where drawn and the reference drawn over the background differ by more than
// the tolerance, or "" when none does.
std::string FirstMismatch(const QImage& drawn, const QImage& reference, QRgb background, int tolerance)
{
    if (drawn.size() != reference.size()) return "size differs from the reference";
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb got = drawn.pixel(x, y);
            const QRgb want = Blended(reference.pixel(x, y), background);
            if (std::abs(qRed(got) - qRed(want)) > tolerance || std::abs(qGreen(got) - qGreen(want)) > tolerance ||
                std::abs(qBlue(got) - qBlue(want)) > tolerance)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                       QString::number(got, 16).toStdString() + ", want " + QString::number(want, 16).toStdString();
        }
    }
    return "";
}

uint32_t BigEndian(const std::string& bytes, size_t at)
{
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
}

// The file without its chunks of the type; their data goes to removed.
std::string WithoutChunk(const std::string& png, const std::string& type, std::string& removed)
{
    std::string kept = png.substr(0, 8);
    for (size_t at = 8; at + 12 <= png.size();) {
        const size_t length = BigEndian(png, at);
        if (png.compare(at + 4, 4, type) == 0)
            removed += png.substr(at + 8, length);
        else
            kept += png.substr(at, length + 12);
        at += length + 12;
    }
    return kept;
}

// Qt's own reading, reduced to 8-bit samples with alpha. Qt mistakes the transparency chunk of
// 16-bit RGB files, so there the chunk's rule is applied to Qt's reading of the file without it:
// pixels of exactly the chunk's colour are transparent.
QImage ReadWithQt(const QString& path)
{
    const std::string bytes = testenv::ReadFile(path);
    std::string transparent;
    const std::string opaque = WithoutChunk(bytes, "tRNS", transparent);
    if (transparent.size() != 6 || QImageReader(path).read().depth() != 64)
        return QImageReader(path, "png").read().convertToFormat(QImage::Format_ARGB32);

    QBuffer buffer;
    buffer.setData(opaque.data(), qsizetype(opaque.size()));
    const QImage wide = QImageReader(&buffer, "png").read().convertToFormat(QImage::Format_RGBA64);
    QImage reference = wide.convertToFormat(QImage::Format_ARGB32);
    const auto sample = [&](size_t index) {
        return uint8_t(transparent[2 * index]) << 8 | uint8_t(transparent[2 * index + 1]);
    };
    for (int y = 0; y < wide.height(); ++y) {
        for (int x = 0; x < wide.width(); ++x) {
            const QRgba64 pixel = wide.pixelColor(x, y).rgba64();
            if (pixel.red() == sample(0) && pixel.green() == sample(1) && pixel.blue() == sample(2))
                reference.setPixel(x, y, reference.pixel(x, y) & 0x00ffffff);
        }
    }
    return reference;
}

// The same pixels in 16-bit RGBA, whatever colour space the files declare.
bool SamePixels(QImage a, QImage b)
{
    a = a.convertToFormat(QImage::Format_RGBA64);
    b = b.convertToFormat(QImage::Format_RGBA64);
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 8) != 0) return false;
    return true;
}

int OpenFileCount()
{
    int count = 0;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (readdir(dir) != nullptr) ++count;
        closedir(dir);
    }
    return count;
}

// One RGBA row (filter byte 0) of the given pixels.
std::string RgbaRow(const std::vector<QRgb>& pixels)
{
    std::string row(1, '\0');
    for (QRgb pixel : pixels)
        row += std::string{char(qRed(pixel)), char(qGreen(pixel)), char(qBlue(pixel)), char(qAlpha(pixel))};
    return row;
}

std::string WritePng(const QString& name, const std::string& bytes)
{
    const QString path = testenv::NewFolder("png") + "/" + name;
    testenv::WriteFile(path, bytes);
    return Bytes(path);
}

const QRgb kBackgrounds[] = {qRgb(255, 255, 255), qRgb(10, 128, 250)};

}  // namespace

// Every colour type and bit depth up to 8, interlaced or not, odd sizes and transparency chunks:
// drawn over two backgrounds, each pixel must be the reference decoding blended exactly.
TEST(PngGraphicConformance, PrimarySuiteMatchesReferenceExactly)
{
    const QString dir = testenv::FixturesDir();
    const QStringList files = PngFiles(dir + "/pngsuite/primary");
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        TPngGraphic graphic;
        ASSERT_NO_THROW(graphic.LoadFromFile(Bytes(file)));
        const QImage reference(dir + "/pngsuite/primary_check/" + QFileInfo(file).fileName());
        ASSERT_FALSE(reference.isNull());
        for (QRgb background : kBackgrounds)
            EXPECT_EQ(FirstMismatch(DrawnOver(graphic, background), reference.convertToFormat(QImage::Format_ARGB32),
                                    background, 0),
                      "");
    }
}

// 16-bit pictures and those with ancillary chunks a viewer may ignore draw like Qt's own reader
// reads them, reduced to 8 bits.
TEST(PngGraphicConformance, SixteenBitAndAncillaryChunkFilesDrawLikeQtReadsThem)
{
    const QString dir = testenv::FixturesDir();
    QStringList files = PngFiles(dir + "/pngsuite/16bit") + PngFiles(dir + "/pngsuite/unused");
    ASSERT_GT(files.size(), 60);
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        TPngGraphic graphic;
        ASSERT_NO_THROW(graphic.LoadFromFile(Bytes(file)));
        const QImage reference = ReadWithQt(file);
        ASSERT_FALSE(reference.isNull());
        for (QRgb background : kBackgrounds)
            EXPECT_EQ(FirstMismatch(DrawnOver(graphic, background), reference, background, 1), "");
    }
}

// The buffer keeps the layout after the read: 16-bit samples least significant byte first and
// the alpha inverted, so 0 is opaque.
TEST(PngGraphicConformance, BufferLayoutAfterRead)
{
    const QString dir = testenv::FixturesDir();
    struct Case {
        const char* file;
        int bitDepth, colourType, bytesPerPixel;
    };
    const Case cases[] = {
        {"primary/basn0g01.png", 8, 0, 1}, {"primary/basn0g04.png", 8, 0, 1}, {"primary/tbbn0g04.png", 8, 4, 2},
        {"primary/basn3p08.png", 8, 2, 3}, {"primary/tbbn3p08.png", 8, 6, 4}, {"primary/tbrn2c08.png", 8, 6, 4},
        {"primary/basn4a08.png", 8, 4, 2}, {"primary/basn6a08.png", 8, 6, 4}, {"16bit/basn0g16.png", 16, 0, 2},
        {"16bit/basn4a16.png", 16, 4, 4},  {"16bit/basn2c16.png", 16, 2, 6},  {"16bit/basn6a16.png", 16, 6, 8},
        {"primary/basi6a08.png", 8, 6, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TPngGraphic graphic;
        graphic.LoadFromFile(Bytes(dir + "/pngsuite/" + c.file));
        const TPngImage& image = *graphic.Image();
        EXPECT_EQ(image.BitDepth(), c.bitDepth);
        EXPECT_EQ(image.ColourType(), c.colourType);
        EXPECT_EQ(image.BytesPerPixel(), c.bytesPerPixel);
        EXPECT_EQ(image.Row(1) - image.Row(0), image.Width() * c.bytesPerPixel);
    }

    // The first pixel of basn6a16 is red 0xFFFF, green 0xFFFF, blue 0, alpha 0 (transparent).
    TPngGraphic rgba16;
    rgba16.LoadFromFile(Bytes(dir + "/pngsuite/16bit/basn6a16.png"));
    const QImage qt = QImageReader(dir + "/pngsuite/16bit/basn6a16.png").read().convertToFormat(QImage::Format_RGBA64);
    const QRgba64 first = qt.pixelColor(0, 0).rgba64();
    const unsigned char* p = rgba16.Image()->Pixels();
    EXPECT_EQ(p[0] | (p[1] << 8), first.red());
    EXPECT_EQ(p[4] | (p[5] << 8), first.blue());
    EXPECT_EQ(p[6] | (p[7] << 8), 65535 - first.alpha());
}

TEST(PngGraphicErrors, DamagedFilesAreRejectedAndClosed)
{
    const QString dir = testenv::FixturesDir();
    const QStringList files = PngFiles(dir + "/pngsuite/corrupt");
    ASSERT_FALSE(files.isEmpty());
    const int openBefore = OpenFileCount();
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        TPngGraphic graphic;
        EXPECT_EQ(ErrorOf([&] { graphic.LoadFromFile(Bytes(file)); }), "Error Reading File!");
    }
    EXPECT_EQ(OpenFileCount(), openBefore);
}

TEST(PngGraphicErrors, UnreadableFilesGiveTheirMessages)
{
    const QString dir = testenv::FixturesDir();
    const std::string good = testenv::ReadFile(dir + "/pngsuite/primary/basn2c08.png");
    const std::string jpeg = testenv::ReadFile(dir + "/libjpeg-turbo/testorig.jpg");
    const std::string missing = Bytes(testenv::NewFolder("png") + "/none.png");
    struct Case {
        const char* what;
        std::string file;
        std::string message;
    };
    const Case cases[] = {
        {"missing file", missing, "Error Opening File " + missing + "!"},
        {"folder", Bytes(testenv::NewFolder("folder.png")), "Error Reading File!"},
        {"empty file", WritePng("empty.png", ""), "Error Reading File!"},
        {"JPEG named .png", WritePng("photo.png", jpeg), "Error Reading File!"},
        {"cut in the pixel data", WritePng("cut.png", good.substr(0, good.size() / 2)), "Error Reading File!"},
        {"signature only", WritePng("signature.png", good.substr(0, 8)), "Error Reading File!"},
        {"pixels beyond memory", WritePng("huge.png", MakePng(100000, 100000, 8, 2, std::string(301, '\0'))),
         "Picture too large to load (100000 x 100000 pixels)"},
        {"side beyond the limit", WritePng("wide.png", MakePng(2000000, 1, 8, 0, std::string(2000001, '\0'))),
         "Error Reading File!"},
    };
    const int openBefore = OpenFileCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPngGraphic graphic;
        EXPECT_EQ(ErrorOf([&] { graphic.LoadFromFile(c.file); }), c.message);
    }
    EXPECT_EQ(OpenFileCount(), openBefore);
}

// A read that fails half-way leaves nothing to draw: neither the old picture nor half a new one.
TEST(PngGraphicErrors, FailedReadLeavesNothingToDraw)
{
    const QString dir = testenv::FixturesDir();
    const QString file = dir + "/pngsuite/primary/basi6a08.png";
    const std::string good = testenv::ReadFile(file);
    const std::string cut = WritePng("cut.png", good.substr(0, good.size() / 2));
    TPngGraphic graphic;
    graphic.LoadFromFile(Bytes(file));
    EXPECT_THROW(graphic.LoadFromFile(cut), Exception);
    EXPECT_FALSE(graphic.Empty());
    EXPECT_EQ(graphic.Width(), 0);
    EXPECT_EQ(graphic.Height(), 0);
    QImage canvas = Canvas(40, 40, qRgb(1, 2, 3));
    graphic.Draw(canvas, QRect(0, 0, 40, 40));
    EXPECT_EQ(canvas, Canvas(40, 40, qRgb(1, 2, 3)));

    // The same graphic reads the next good file.
    graphic.LoadFromFile(Bytes(file));
    EXPECT_EQ(graphic.Width(), 32);
}

// Each pixel of one row has its own alpha over its own canvas colour.
TEST(PngGraphicDraw, BlendingArithmetic)
{
    struct Case {
        QRgb pixel;  // alpha in the usual sense: 255 opaque
        QRgb canvas;
        QRgb drawn;
    };
    const Case cases[] = {
        {qRgba(0, 0, 0, 128), qRgb(255, 255, 255), qRgb(127, 127, 127)},  // A' 127: 127*255/255
        {qRgba(200, 100, 50, 255), qRgb(1, 2, 3), qRgb(200, 100, 50)},    // opaque: the source
        {qRgba(200, 100, 50, 0), qRgb(1, 2, 3), qRgb(1, 2, 3)},           // transparent: the canvas
        {qRgba(200, 10, 0, 1), qRgb(10, 200, 255), qRgb(10, 199, 254)},   // A' 254: (254*10+200)/255 = 10
        {qRgba(200, 10, 0, 254), qRgb(10, 200, 255), qRgb(199, 10, 1)},   // A' 1: (10+254*200)/255 = 199
        {qRgba(255, 0, 128, 64), qRgb(0, 255, 128), qRgb(64, 191, 128)},  // A' 191: truncated
        {qRgba(30, 60, 90, 200), qRgb(90, 60, 30), qRgb(42, 60, 77)},     // A' 55, per channel
    };
    std::vector<QRgb> pixels;
    QImage canvas = Canvas(int(std::size(cases)), 1, 0);
    for (size_t i = 0; i < std::size(cases); ++i) {
        pixels.push_back(cases[i].pixel);
        canvas.setPixel(int(i), 0, cases[i].canvas);
    }
    TPngGraphic graphic;
    graphic.LoadFromFile(WritePng("alpha.png", MakePng(uint32_t(pixels.size()), 1, 8, 6, RgbaRow(pixels))));
    graphic.Draw(canvas, QRect(0, 0, 1, 1));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(canvas.pixel(int(i), 0), cases[i].drawn);
    }
}

// The picture lands at the rectangle's top-left corner at its own size, clipped by the canvas;
// the rest of the canvas stays.
TEST(PngGraphicDraw, PlacementIgnoresRectangleSizeAndClips)
{
    const std::vector<QRgb> row = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 255), qRgba(0, 0, 255, 255)};
    TPngGraphic graphic;
    graphic.LoadFromFile(WritePng("rgb.png", MakePng(3, 2, 8, 6, RgbaRow(row) + RgbaRow(row))));
    const QRect rects[] = {QRect(2, 1, 100, 100), QRect(2, 1, 1, 1), QRect(8, 7, 3, 2), QRect(-1, -1, 3, 2),
                           QRect(20, 20, 3, 2)};
    const QRgb fill = qRgb(9, 9, 9);
    for (const QRect& rect : rects) {
        SCOPED_TRACE(QString("at %1,%2").arg(rect.left()).arg(rect.top()).toStdString());
        QImage canvas = Canvas(10, 8, fill);
        graphic.Draw(canvas, rect);
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const int px = x - rect.left();
                const int py = y - rect.top();
                const QRgb want = px >= 0 && px < 3 && py >= 0 && py < 2 ? row[size_t(px)] | 0xff000000 : fill;
                ASSERT_EQ(canvas.pixel(x, y), want) << "at " << x << "," << y;
            }
        }
    }
}

TEST(PngGraphicSharing, AssignSharesTheImageUntilTheLastHolderGoes)
{
    const QString dir = testenv::FixturesDir();
    auto source = std::make_unique<TPngGraphic>();
    source->LoadFromFile(Bytes(dir + "/pngsuite/primary/basn6a08.png"));
    const QImage before = DrawnOver(*source, kBackgrounds[1]);

    TPngGraphic copy;
    copy.Assign(*source);
    EXPECT_EQ(copy.Image(), source->Image());
    EXPECT_EQ(copy.Image()->RefCount(), 2);
    copy.Assign(copy);
    EXPECT_EQ(copy.Image()->RefCount(), 2);
    source.reset();
    EXPECT_EQ(copy.Image()->RefCount(), 1);
    EXPECT_EQ(DrawnOver(copy, kBackgrounds[1]), before);

    // Assigning an empty graphic drops the image.
    TPngGraphic empty;
    copy.Assign(empty);
    EXPECT_TRUE(copy.Empty());
}

TEST(PngGraphicSharing, RefusedOperations)
{
    TPngGraphic graphic;
    QBuffer stream;
    const TBitmap bitmap;
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[&] { graphic.LoadFromClipboardFormat(); }, "Cannot load a TPngGraphic from the Clipboard"},
        {[&] { graphic.LoadFromStream(stream); }, "Cannot load a TPngGraphic from a Stream"},
        {[&] { graphic.SaveToClipboardFormat(); }, "Cannot save a TPngGraphic to the Clipboard"},
        {[&] { graphic.SaveToStream(stream); }, "Cannot save a TPngGraphic to a Stream"},
        {[&] { graphic.SetHeight(5); }, "Cannot set height on a TPngGraphic"},
        {[&] { graphic.SetWidth(5); }, "Cannot set width on a TPngGraphic"},
        {[&] { graphic.Assign(bitmap); }, "Cannot assign a TBitmap to a TPngGraphic"},
    };
    for (const auto& [action, message] : cases) EXPECT_EQ(ErrorOf(action), message);
    EXPECT_TRUE(graphic.Empty());
}

// Written files read back as the pictures they came from, for 8- and 16-bit samples, alpha and
// interlaced input.
TEST(PngGraphicSave, WrittenFilesReadBackUnchanged)
{
    const QString dir = testenv::FixturesDir();
    const QString out = testenv::NewFolder("saved");
    for (const char* name : {"primary/basi3p04.png", "primary/tbrn2c08.png", "primary/basn4a08.png",
                             "16bit/basn6a16.png", "16bit/basi0g16.png"}) {
        SCOPED_TRACE(name);
        const QString original = dir + "/pngsuite/" + name;
        TPngGraphic graphic;
        graphic.LoadFromFile(Bytes(original));
        const std::string saved = Bytes(out + "/" + QFileInfo(original).fileName());
        graphic.SaveToFile(saved);
        EXPECT_TRUE(SamePixels(QImageReader(QFile::decodeName(saved.c_str())).read(), QImageReader(original).read()));
    }
}

// A write either makes the whole file or leaves what was there.
TEST(PngGraphicSave, FailedWritesLeaveNoFileBehind)
{
    const QString dir = testenv::FixturesDir();
    const QString out = testenv::NewFolder("saved");
    TPngGraphic graphic;
    graphic.LoadFromFile(Bytes(dir + "/pngsuite/primary/basn0g08.png"));
    const std::string nowhere = Bytes(out + "/no/such/folder/x.png");
    EXPECT_EQ(ErrorOf([&] { graphic.SaveToFile(nowhere); }), "Error Opening File " + nowhere + "!");

    // A graphic whose read failed has no picture to write: the file already there stays.
    const std::string existing = Bytes(out + "/existing.png");
    testenv::WriteFile(QFile::decodeName(existing.c_str()), "old");
    EXPECT_THROW(graphic.LoadFromFile(Bytes(dir + "/pngsuite/corrupt/xdtn0g01.png")), Exception);
    EXPECT_EQ(ErrorOf([&] { graphic.SaveToFile(existing); }), "Error Writing File!");
    EXPECT_EQ(testenv::ReadFile(QFile::decodeName(existing.c_str())), "old");
    EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"existing.png"});

    // Nothing loaded, nothing written.
    TPngGraphic empty;
    empty.SaveToFile(Bytes(out + "/empty.png"));
    EXPECT_FALSE(QFile::exists(out + "/empty.png"));
}
