// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/JPEGImageProperties.h"

#include "common/ExifBytes.h"
#include "common/FormatPictures.h"
#include "common/JpegHeaderBytes.h"
#include "common/TestEnvironment.h"
#include "dialogs/PropertiesText.h"
#include "platform/Paths.h"
#include "platform/Prompts.h"

#include <gtest/gtest.h>

#include <jerror.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Texts as an English-speaking user in the United States sees them.
class PropertiesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        folder = paths::FromQString(testenv::NewFolder("properties")) + "/";
    }
    void TearDown() override
    {
        form.close();
        QLocale::setDefault(QLocale::system());
    }

    // A file of those bytes, last written at 2001-07-14 10:22:33 local time.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        testenv::WriteFile(paths::ToDisplay(folder + name), bytes);
        const utimbuf times{modified.toSecsSinceEpoch(), modified.toSecsSinceEpoch()};
        EXPECT_EQ(utime((folder + name).c_str(), &times), 0);
        return folder + name;
    }
    void Show(const std::string& path)
    {
        form.ImageFileName = path;
        form.show();
    }
    // The value labels, top to bottom.
    std::vector<QString> Values() const
    {
        std::vector<QString> texts;
        for (const QLabel* label :
             {form.lblFilename, form.lblFolder, form.lblFileSize, form.lblLastModified, form.lblImgWidth,
              form.lblImgHeight, form.lblInputBits, form.lblImageBytes, form.lblCompression, form.lblDisplayBits})
            texts.push_back(label->text());
        return texts;
    }

    static std::string Encoded(QImage picture, const char* extension)
    {
        picture.fill(0);
        if (picture.format() == QImage::Format_Indexed8) picture.setColorTable(QList<QRgb>(256, qRgb(1, 2, 3)));
        return formatpictures::Encoded(picture, extension).value();
    }
    static std::string Padded(std::string bytes, std::size_t size)
    {
        EXPECT_LE(bytes.size(), size);
        bytes.resize(size, '\0');
        return bytes;
    }

    const QDateTime modified{QDate(2001, 7, 14), QTime(10, 22, 33)};
    std::string folder;
    ScriptedPrompts prompts;
    TFormProperties form;
};

TEST_F(PropertiesDialog, DescribesTheFileAndAJpegPicture)
{
    const QString longDate = properties::ModifiedText(modified, QLocale());
    const QString display = QString::number(properties::DisplayBits(QGuiApplication::primaryScreen()->depth()));
    const std::string header = testenv::JpegHeaderBytes(20, 10, false, 60);
    const QString where = paths::ToDisplay(folder);
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;
        int jpegBits;
        std::vector<QString> values;
    };
    const std::vector<Case> cases = {
        {"JPEG on a colour screen",
         "header.jpg",
         header,
         24,
         {"header.jpg", where, "60 bytes", longDate, "20", "10", "24", "600", "10.00:1", display}},
        {"JPEG when the program started on 256 colours",
         "header.jpg",
         header,
         8,
         {"header.jpg", where, "60 bytes", longDate, "20", "10", "8", "200", "3.33:1", display}},
        {"upper-case extension",
         "Photo.JPG",
         header,
         24,
         {"Photo.JPG", where, "60 bytes", longDate, "20", "10", "24", "600", "10.00:1", display}},
        {"a .jpeg file",
         "photo.jpeg",
         header,
         24,
         {"photo.jpeg", where, "60 bytes", longDate, "20", "10", "24", "600", "10.00:1", display}},
        // Told by its content, not its name.
        {"a JPEG named .png",
         "photo.png",
         header,
         24,
         {"photo.png", where, "60 bytes", longDate, "20", "10", "24", "600", "10.00:1", display}},
        // PNG and BMP give the size and the depth the file stores; what follows a PNG's end is not read.
        {"a PNG file",
         "a b.png",
         Padded(Encoded(QImage(20, 10, QImage::Format_RGB32), ".png"), 12800),
         24,
         {"a b.png", where, "12 KB (12,800 bytes)", longDate, "20", "10", "24", "600", "0.05:1", display}},
        {"a grey PNG with transparency",
         "grey.png",
         Padded(Encoded(QImage(20, 10, QImage::Format_Grayscale16), ".png"), 100),
         24,
         {"grey.png", where, "100 bytes", longDate, "20", "10", "16", "400", "4.00:1", display}},
        {"a 24-bit bitmap",
         "a.bmp",
         Encoded(QImage(20, 10, QImage::Format_RGB888), ".bmp"),
         24,
         {"a.bmp", where, "654 bytes", longDate, "20", "10", "24", "600", "0.92:1", display}},
        {"an 8-bit bitmap",
         "palette.bmp",
         Encoded(QImage(20, 10, QImage::Format_Indexed8), ".bmp"),
         24,
         {"palette.bmp", where, "1 KB (1,278 bytes)", longDate, "20", "10", "8", "200", "0.16:1", display}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.JpegOutputBits = c.jpegBits;
        // The previous file's values must not survive into this one's.
        Show(Write("previous.jpg", testenv::JpegHeaderBytes(640, 480, false, 100)));
        form.close();
        Show(Write(c.name, c.bytes));
        EXPECT_EQ(form.windowTitle(), paths::ToDisplay(c.name) + " properties");
        EXPECT_EQ(Values(), c.values);
        EXPECT_EQ(form.lblFilename->toolTip(), form.lblFilename->text());
        EXPECT_EQ(form.lblFolder->toolTip(), where);
        EXPECT_EQ(form.PageControl1->currentWidget(), form.FilePropsSheet);
        EXPECT_TRUE(prompts.messages.empty());
        form.close();
    }
}

TEST_F(PropertiesDialog, DescribesWebpAndHeifPictures)
{
    const QString longDate = properties::ModifiedText(modified, QLocale());
    const QString display = QString::number(properties::DisplayBits(QGuiApplication::primaryScreen()->depth()));
    QImage opaque(40, 30, QImage::Format_RGB32);
    opaque.fill(Qt::red);
    QImage transparent(40, 30, QImage::Format_ARGB32);
    transparent.fill(QColor(0, 0, 255, 100));
    formatpictures::HeifOptions deep;
    deep.bitDepth = 10;
    formatpictures::HeifOptions turned;
    turned.orientation = 6;
    formatpictures::HeifOptions avif;
    avif.avif = true;
    // Phones write an EXIF orientation beside the file's own transform; only a WebP's counts.
    formatpictures::HeifOptions exifOnly;
    exifOnly.exif = formatpictures::TiffWithOrientation(6);
    const std::string sideways =
        formatpictures::WithExifChunk(formatpictures::Webp(opaque), formatpictures::TiffWithOrientation(6));
    struct Case {
        const char* name;
        std::string bytes;
        // Width, height and bits per pixel of the file.
        std::vector<QString> picture;
    };
    const std::vector<Case> cases{
        {"plain.webp", formatpictures::Webp(opaque), {"40", "30", "24"}},
        {"alpha.webp", formatpictures::Webp(transparent), {"40", "30", "32"}},
        {"plain.heic", formatpictures::Heif(opaque), {"40", "30", "24"}},
        {"deep.heic", formatpictures::Heif(opaque, deep), {"40", "30", "30"}},
        // As it stands, turned by its own transform.
        {"turned.heic", formatpictures::Heif(opaque, turned), {"30", "40", "24"}},
        {"plain.avif", formatpictures::Heif(transparent, avif), {"40", "30", "32"}},
        {"exif-turned.webp", sideways, {"30", "40", "24"}},
        {"exif-turned.heic", formatpictures::Heif(opaque, exifOnly), {"40", "30", "24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show(Write(c.name, c.bytes));
        const auto fileBytes = static_cast<int64_t>(c.bytes.size());
        // The bytes of the 40 x 30 pixels at the depth the file stores.
        const int64_t imageBytes = properties::ImageBytes(40, 30, c.picture[2].toInt());
        const std::vector<QString> expected{c.name,
                                            paths::ToDisplay(folder),
                                            properties::SizeText(fileBytes, QLocale()),
                                            longDate,
                                            c.picture[0],
                                            c.picture[1],
                                            c.picture[2],
                                            QString::number(imageBytes),
                                            properties::CompressionText(imageBytes, fileBytes, QLocale()),
                                            display};
        EXPECT_EQ(Values(), expected);
        EXPECT_TRUE(prompts.messages.empty());
        form.close();
    }
}

TEST_F(PropertiesDialog, FolderIsExpandedAgainstTheCurrentDirectory)
{
    Write("here.png", "x");
    ASSERT_TRUE(QDir().mkpath(paths::ToDisplay(folder + "sub")));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(paths::ToDisplay(folder)));
    Show("sub/../here.png");
    QDir::setCurrent(before);
    EXPECT_EQ(form.lblFilename->text(), "here.png");
    EXPECT_EQ(form.lblFolder->text(), paths::ToDisplay(folder));
}

TEST_F(PropertiesDialog, FileThatVanishedShowsNoFile)
{
    Show(Write("there.jpg", testenv::JpegHeaderBytes(20, 10, false, 60)));
    form.close();
    Show(folder + "gone.jpg");
    EXPECT_EQ(form.windowTitle(), "(no file currently selected)");
    EXPECT_EQ(Values(), std::vector<QString>(10));
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(PropertiesDialog, UnreadableJpegReachesTheErrorBoxAfterTheFileLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        int64_t size;  // made sparse when larger than the bytes
        QString sizeText;
        int error;
    };
    const std::vector<Case> cases = {
        {"empty.jpg", "", 0, "0 bytes", JERR_INPUT_EMPTY},
        {"text.jpg", "not a JPEG at all", 17, "17 bytes", JERR_NO_SOI},
        // Over 4 GB: the size is true and only the start of the file is read.
        {"huge.jpg", "", 5LL << 30, "5120 MB (5,368,709,120 bytes)", JERR_NO_SOI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.messages.clear();
        const std::string path = Write(c.name, c.bytes);
        ASSERT_EQ(truncate(path.c_str(), c.size), 0);
        QTimer::singleShot(0, &form, [&] {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages.front().kind, MessageKind::Error);
            EXPECT_EQ(prompts.messages.front().text, "JPEG error #" + QString::number(c.error));
            EXPECT_EQ(form.windowTitle(), QString(c.name) + " properties");
            EXPECT_EQ(form.lblFileSize->text(), c.sizeText);
            EXPECT_EQ(form.lblImgWidth->text(), "");
            QTest::mouseClick(form.btnOK, Qt::LeftButton);
        });
        form.ImageFileName = path;
        EXPECT_EQ(form.ShowModal(), mrOk);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(PropertiesDialog, ClosesByOkEnterOrEscape)
{
    struct Case {
        const char* what;
        bool focusOnOk;
        Qt::Key key;
        int result;
    };
    const std::vector<Case> cases = {
        {"Enter on the window", false, Qt::Key_Return, mrOk},
        {"Enter on OK", true, Qt::Key_Return, mrOk},
        {"Escape on the window", false, Qt::Key_Escape, mrCancel},
        {"Escape on OK", true, Qt::Key_Escape, mrCancel},
    };
    const std::string path = Write("a.png", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.ImageFileName = path;
        QTimer::singleShot(0, &form, [&] {
            if (c.focusOnOk)
                form.btnOK->setFocus();
            else
                form.setFocus();
            QTest::keyClick(form.focusWidget(), c.key);
        });
        EXPECT_EQ(form.ShowModal(), c.result);
        EXPECT_FALSE(form.isVisible());
    }
}

TEST_F(PropertiesDialog, LaysOutOnePageWithTheGroupsAndFixedCaptions)
{
    EXPECT_EQ(form.size(), QSize(345, 385));
    EXPECT_EQ(form.PageControl1->count(), 1);
    EXPECT_EQ(form.PageControl1->tabText(0), "General");
    EXPECT_EQ(form.grpFileProperties->title(), " File properties ");
    EXPECT_EQ(form.grpImageProperties->title(), "Image and display properties ");
    EXPECT_EQ(form.DefaultButton(), form.btnOK);
    EXPECT_EQ(form.lblCompression->toolTip(), "Ratio of display bytes to original file size");
    std::vector<QString> captions;
    for (const QGroupBox* group : {form.grpFileProperties, form.grpImageProperties})
        for (const QLabel* label : group->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->objectName().isEmpty()) captions.push_back(label->text());
    EXPECT_EQ(captions, (std::vector<QString>{"Name:  ", "Location:", "Size:", "Modified:", "Width:", "Height:",
                                              "Source bits:", "Image bytes:", "Compression:", "Display bits:"}));
}

}  // namespace

namespace {

using namespace exifbytes;

// The camera group, below the others, for a picture with EXIF: its lines in the locale's forms, the
// picture's size as it stands; hidden (the window at its own size) without EXIF or with the
// setting off.
TEST_F(PropertiesDialog, CameraGroupForAPictureWithExif)
{
    const Tiff tiff;
    const Bytes exif = tiff.Build(
        {Tiff::AsciiTag(Make, "Canon"), Tiff::AsciiTag(Model, "Canon EOS 5D"), tiff.ShortTag(Orientation, 6)},
        {Tiff::AsciiTag(DateTimeOriginal, "2001:07:14 10:22:33"), tiff.RationalTag(ExposureTime, 1, 250),
         tiff.RationalTag(FNumber, 56, 10), tiff.ShortTag(IsoSpeed, 200), tiff.RationalTag(FocalLength, 61, 10),
         tiff.ShortTag(FocalLength35, 50)});
    const std::string jpeg =
        Write("sideways.jpg", WithApp1(testenv::JpegHeaderBytes(40, 30, false, 60), App1Payload(exif)));
    const std::string png =
        Write("sideways.png", WithExifChunk(Encoded(QImage(40, 30, QImage::Format_RGB32), ".png"), exif));
    const std::string plain = Write("plain.jpg", testenv::JpegHeaderBytes(40, 30, false, 60));
    const std::vector<QString> group = {
        "Saturday, July 14, 2001 10:22 AM", "Canon EOS 5D",        "1/250 s", "f/5.6", "200",
        "6.1 mm (50 mm in 35 mm film)",     "Turned 90° clockwise"};
    struct Case {
        const char* what;
        std::string path;
        bool autoRotate, readCameraData;
        QString width, height;
        bool groupShown;
    };
    const Case cases[] = {
        {"JPEG", jpeg, true, true, "30", "40", true},
        {"PNG", png, true, true, "30", "40", true},
        {"not turned", jpeg, false, true, "40", "30", true},
        {"camera data not read", jpeg, true, false, "30", "40", false},
        {"neither", jpeg, false, false, "40", "30", false},
        {"no EXIF", plain, true, true, "40", "30", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form.AutoRotate = c.autoRotate;
        form.ReadCameraData = c.readCameraData;
        Show(c.path);
        EXPECT_TRUE(prompts.messages.empty());
        EXPECT_EQ(form.lblImgWidth->text(), c.width);
        EXPECT_EQ(form.lblImgHeight->text(), c.height);
        EXPECT_EQ(form.grpCamera->isVisible(), c.groupShown);
        EXPECT_EQ(form.size(), c.groupShown ? QSize(345, 385 + 152) : QSize(345, 385));
        if (c.groupShown) {
            std::vector<QString> shown;
            for (const QLabel* label : {form.lblTaken, form.lblCamera, form.lblExposure, form.lblAperture,
                                        form.lblIsoSpeed, form.lblFocalLength, form.lblOrientation})
                shown.push_back(label->text());
            EXPECT_EQ(shown, group);
            // Below the picture's own group, inside the page, the button below the page.
            EXPECT_GE(form.grpCamera->y(), form.grpImageProperties->geometry().bottom());
            EXPECT_LE(form.grpCamera->mapTo(&form, QPoint(0, form.grpCamera->height())).y(),
                      form.PageControl1->geometry().bottom());
            EXPECT_GT(form.btnOK->y(), form.PageControl1->geometry().bottom());
        }
        form.close();
    }
}

}  // namespace

namespace {

using namespace exifbytes;

// The camera group's lines as they stand, top to bottom: each visible caption and its value.
std::vector<std::pair<std::string, std::string>> CameraLines(const TFormProperties& form)
{
    std::vector<const QLabel*> shown;
    for (const QLabel* label : form.grpCamera->findChildren<QLabel*>())
        if (label->isVisibleTo(form.grpCamera)) shown.push_back(label);
    std::sort(shown.begin(), shown.end(),
              [](const QLabel* a, const QLabel* b) { return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x()); });
    std::vector<std::pair<std::string, std::string>> lines;
    for (size_t i = 0; i + 1 < shown.size(); i += 2) {
        EXPECT_EQ(shown[i]->y(), shown[i + 1]->y()) << "a caption and its value share a line";
        if (i > 0) {
            EXPECT_EQ(shown[i]->y(), shown[i - 2]->y() + 16) << "no gap between lines";
        }
        EXPECT_LE(shown[i]->geometry().bottom(), form.grpCamera->height());
        lines.emplace_back(shown[i]->text().toStdString(), shown[i + 1]->text().toStdString());
    }
    EXPECT_EQ(shown.size() % 2, 0u);
    return lines;
}

// A line the picture gives no value for is left out of the camera group, which closes up and
// shrinks the window with it.
TEST_F(PropertiesDialog, TheCameraGroupShowsOnlyTheLinesThePictureGives)
{
    const Tiff tiff;
    using Lines = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        Bytes exif;
        Lines lines;
    };
    const Case cases[] = {
        {"an orientation alone",
         tiff.Build({tiff.ShortTag(Orientation, 6)}),
         {{"Orientation:", "Turned 90° clockwise"}}},
        {"exposure and aperture, no focal length",
         tiff.Build({}, {tiff.RationalTag(ExposureTime, 1, 2), tiff.RationalTag(FNumber, 8, 1)}),
         {{"Exposure:", "0.5 s"}, {"Aperture:", "f/8"}, {"Orientation:", "As stored"}}},
        {"a camera and a 35 mm focal length",
         tiff.Build({Tiff::AsciiTag(Model, "Pixel 7")}, {tiff.ShortTag(FocalLength35, 24)}),
         {{"Camera:", "Pixel 7"}, {"Focal length:", "24 mm in 35 mm film"}, {"Orientation:", "As stored"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Show(Write("camera.jpg", WithApp1(testenv::JpegHeaderBytes(40, 30, false, 60), App1Payload(c.exif))));
        ASSERT_TRUE(form.grpCamera->isVisible());
        EXPECT_EQ(CameraLines(form), c.lines);
        const int height = 32 + 16 * int(c.lines.size());
        EXPECT_EQ(form.grpCamera->height(), height);
        EXPECT_EQ(form.size(), QSize(345, 385 + height + 8));
        EXPECT_LE(form.grpCamera->mapTo(&form, QPoint(0, form.grpCamera->height())).y(),
                  form.PageControl1->geometry().bottom());
        EXPECT_GT(form.btnOK->y(), form.PageControl1->geometry().bottom());
        form.close();
    }
}

}  // namespace
