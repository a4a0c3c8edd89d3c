// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/JPEGImageProperties.h"

#include "dialogs/PropertiesText.h"
#include "imaging/Exif.h"
#include "imaging/Orientation.h"
#include "imaging/PictureHeader.h"
#include "imaging/PictureKind.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"

#include <sys/stat.h>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace {

// The camera group's lines, 16 pixels apart below its caption, and the room below the last.
constexpr int CameraLineTop = 24, CameraLineHeight = 16, CameraGroupBottom = 8;

int ScreenDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

// A fixed caption at x 16 and its value label at valueX, on one line of a group.
QLabel* AddLine(QGroupBox* group, const char* caption, const char* name, int valueX, int y,
                QLabel** captionLabel = nullptr)
{
    auto* fixed = new QLabel(QString::fromLatin1(caption), group);
    fixed->setGeometry(16, y, valueX - 16, 16);
    auto* value = new QLabel(group);
    value->setObjectName(QString::fromLatin1(name));
    value->setTextFormat(Qt::PlainText);
    value->setGeometry(valueX, y, group->width() - valueX - 8, 16);
    if (captionLabel) *captionLabel = fixed;
    return value;
}

void SetTextAndHint(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setToolTip(text);
}

}  // namespace

TFormProperties::TFormProperties(QWidget* parent)
    : TForm(parent), JpegOutputBits(properties::JpegOutputBits(ScreenDepth()))
{
    // A dialog's title bar: the window menu and the close box, no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    UseLayoutFont();

    PageControl1 = new QTabWidget(this);
    PageControl1->setGeometry(8, 8, 329, 329);
    FilePropsSheet = new QWidget;
    PageControl1->addTab(FilePropsSheet, QStringLiteral("General"));

    grpFileProperties = new QGroupBox(QStringLiteral(" File properties "), FilePropsSheet);
    grpFileProperties->setGeometry(8, 8, 305, 105);
    lblFilename = AddLine(grpFileProperties, "Name:  ", "lblFilename", 72, 24);
    lblFolder = AddLine(grpFileProperties, "Location:", "lblFolder", 72, 40);
    lblFolder->setWordWrap(true);
    lblFileSize = AddLine(grpFileProperties, "Size:", "lblFileSize", 72, 56);
    lblLastModified = AddLine(grpFileProperties, "Modified:", "lblLastModified", 72, 72);

    grpImageProperties = new QGroupBox(QStringLiteral("Image and display properties "), FilePropsSheet);
    grpImageProperties->setGeometry(8, 136, 305, 153);
    lblImgWidth = AddLine(grpImageProperties, "Width:", "lblImgWidth", 96, 24);
    lblImgHeight = AddLine(grpImageProperties, "Height:", "lblImgHeight", 96, 40);
    lblInputBits = AddLine(grpImageProperties, "Source bits:", "lblInputBits", 96, 56);
    lblImageBytes = AddLine(grpImageProperties, "Image bytes:", "lblImageBytes", 96, 72);
    lblCompression = AddLine(grpImageProperties, "Compression:", "lblCompression", 96, 88);
    lblCompression->setToolTip(QStringLiteral("Ratio of display bytes to original file size"));
    lblDisplayBits = AddLine(grpImageProperties, "Display bits:", "lblDisplayBits", 96, 120);

    grpCamera = new QGroupBox(QStringLiteral(" Camera "), FilePropsSheet);
    grpCamera->move(8, 297);
    grpCamera->setFixedWidth(305);
    const auto addCameraLine = [this](const char* caption, const char* name) {
        CameraLine line;
        line.value = AddLine(grpCamera, caption, name, 96, 0, &line.caption);
        cameraLines_.push_back(line);
        return line.value;
    };
    lblTaken = addCameraLine("Taken:", "lblTaken");
    lblCamera = addCameraLine("Camera:", "lblCamera");
    lblExposure = addCameraLine("Exposure:", "lblExposure");
    lblAperture = addCameraLine("Aperture:", "lblAperture");
    lblIsoSpeed = addCameraLine("ISO:", "lblIsoSpeed");
    lblFocalLength = addCameraLine("Focal length:", "lblFocalLength");
    lblOrientation = addCameraLine("Orientation:", "lblOrientation");

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    ShowCameraGroup(false);
    SetDefaultButton(btnOK);
    SetButtonResult(btnOK, mrOk);
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, &TFormProperties::btnOKClick));
}

void TFormProperties::FormShow()
{
    CentreOnDesktop();
    setWindowTitle(QStringLiteral("(no file currently selected)"));
    ClearFileLabels();
    ClearImageLabels();
    // Any kind of entry counts as found, a folder too.
    struct stat status {};
    if (stat(ImageFileName.c_str(), &status) != 0) return;

    lblDisplayBits->setText(QString::number(properties::DisplayBits(ScreenDepth())));
    PageControl1->setCurrentWidget(FilePropsSheet);
    SetTextAndHint(lblFilename, paths::ToDisplay(paths::ExtractFileName(ImageFileName)));
    SetTextAndHint(lblFolder, paths::ToDisplay(paths::ExtractFilePath(paths::ExpandFileName(ImageFileName))));
    setWindowTitle(lblFilename->text() + QStringLiteral(" properties"));

    const QLocale locale;
    const int64_t fileBytes = status.st_size;
    // The long forms of some locales outgrow the line; the hint shows the whole.
    SetTextAndHint(lblLastModified, properties::ModifiedText(QDateTime::fromSecsSinceEpoch(status.st_mtime), locale));
    lblFileSize->setText(properties::SizeText(fileBytes, locale));
    if (const picturekind::Kind kind = picturekind::OfFile(ImageFileName); kind != picturekind::Kind::None) {
        const PictureHeader header = ReadPictureHeader(ImageFileName, kind);
        const int bits = kind == picturekind::Kind::Jpeg ? JpegOutputBits : header.bitsPerPixel;
        ShowImageProperties(header.width, header.height, bits, header.exif, fileBytes);
    }
}

void TFormProperties::ShowImageProperties(int width, int height, int bits, const ExifBlock& exif, int64_t fileBytes)
{
    // Nothing is read from the EXIF that no setting asks for.
    const ExifFields camera = AutoRotate || ReadCameraData ? ReadExif(exif) : ExifFields{};
    const QSize standing = orientation::Turned(QSize(width, height), AutoRotate ? camera.orientation : 1);
    const int64_t imageBytes = properties::ImageBytes(width, height, bits);
    lblImgHeight->setText(QString::number(standing.height()));
    lblImgWidth->setText(QString::number(standing.width()));
    lblInputBits->setText(QString::number(bits));
    lblImageBytes->setText(QString::number(imageBytes));
    lblCompression->setText(properties::CompressionText(imageBytes, fileBytes, QLocale()));
    if (!ReadCameraData || !camera.present) return;
    const QLocale locale;
    SetTextAndHint(lblTaken, properties::TakenText(camera.dateTaken, locale));
    SetTextAndHint(lblCamera, properties::CameraText(camera.make, camera.model));
    lblExposure->setText(properties::ExposureText(camera.exposureTime));
    lblAperture->setText(properties::ApertureText(camera.aperture));
    lblIsoSpeed->setText(QString::fromStdString(camera.isoSpeed));
    SetTextAndHint(lblFocalLength, properties::FocalLengthText(camera.focalLength, camera.focalLength35));
    lblOrientation->setText(properties::OrientationText(camera.orientation));
    ShowCameraGroup(true);
}

void TFormProperties::ShowCameraGroup(bool shown)
{
    // A line the picture gives no value for is left out, and those below move up.
    int lines = 0;
    for (const CameraLine& line : cameraLines_) {
        const bool given = !line.value->text().isEmpty();
        line.caption->setVisible(given);
        line.value->setVisible(given);
        if (!given) continue;
        const int y = CameraLineTop + lines * CameraLineHeight;
        line.caption->move(line.caption->x(), y);
        line.value->move(line.value->x(), y);
        ++lines;
    }
    shown = shown && lines > 0;
    grpCamera->setFixedHeight(CameraLineTop + lines * CameraLineHeight + CameraGroupBottom);
    const int grown = shown ? grpCamera->height() + 8 : 0;
    grpCamera->setVisible(shown);
    setFixedSize(345, 385 + grown);
    PageControl1->setGeometry(8, 8, 329, 329 + grown);
    btnOK->setGeometry(120, 352 + grown, 81, 25);
    if (shown) CentreOnDesktop();
}

void TFormProperties::ClearFileLabels()
{
    for (QLabel* label : {lblFilename, lblFolder, lblLastModified}) SetTextAndHint(label, {});
    for (QLabel* label : {lblFileSize, lblDisplayBits}) label->clear();
}

void TFormProperties::ClearImageLabels()
{
    for (QLabel* label : {lblImgWidth, lblImgHeight, lblInputBits, lblImageBytes, lblCompression, lblExposure,
                          lblAperture, lblIsoSpeed, lblOrientation})
        label->clear();
    for (QLabel* label : {lblTaken, lblCamera, lblFocalLength}) SetTextAndHint(label, {});
    ShowCameraGroup(false);
}

void TFormProperties::FormKeyPress(QChar key)
{
    if (key == QChar(27)) close();
}

void TFormProperties::btnOKClick()
{
    hide();
}
