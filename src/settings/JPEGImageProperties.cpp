// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings/JPEGImageProperties.h"

#include "imaging/JpegHeader.h"
#include "imaging/Picture.h"
#include "imaging/PictureKind.h"
#include "imaging/ScaledGraphic.h"
#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "settings/PropertiesText.h"

#include <sys/stat.h>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

namespace {

// Gives 0 when there is no primary screen, so the functions in properties that take this depth
// must accept 0.
int ScreenDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

// A fixed caption at x 16 and its value label at valueX, on one line of a group.
QLabel* AddLine(QGroupBox* group, const char* caption, const char* name, int valueX, int y)
{
    auto* fixed = new QLabel(QString::fromLatin1(caption), group);
    fixed->setGeometry(16, y, valueX - 16, 16);
    auto* value = new QLabel(group);
    value->setObjectName(QString::fromLatin1(name));
    // File names and EXIF texts may hold characters that look like markup; the label shows them as
    // they are.
    value->setTextFormat(Qt::PlainText);
    // The width is taken from the group once, so the group needs its geometry before its lines are
    // added. With a group 305 wide and valueX 96, the value gets 305 - 96 - 8 = 201 pixels.
    value->setGeometry(valueX, y, group->width() - valueX - 8, 16);
    return value;
}

// For values that may be wider than their label: the hint carries the whole text. Such a label
// must also be emptied through this function, or the old hint would stay.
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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(345, 385);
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

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setGeometry(120, 352, 81, 25);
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
    switch (picturekind::OfFile(ImageFileName)) {
        case picturekind::Kind::Jpeg: {
            const JpegHeader header = ReadJpegHeader(ImageFileName);
            ShowImageProperties(header.width, header.height, JpegOutputBits, fileBytes);
            break;
        }
        case picturekind::Kind::Webp:
        case picturekind::Kind::Heif: {
            // The header alone: nothing is decoded.
            TPicture picture;
            picture.LoadFromFile(ImageFileName);
            const auto& graphic = dynamic_cast<const TScaledGraphic&>(*picture.Graphic());
            ShowImageProperties(graphic.Width(), graphic.Height(), graphic.SourceBits(), fileBytes);
            break;
        }
        default:
            break;
    }
}

void TFormProperties::ShowImageProperties(int width, int height, int sourceBits, int64_t fileBytes)
{
    // Every picture is decoded into the depth a JPEG's is.
    const int64_t imageBytes = properties::ImageBytes(width, height, JpegOutputBits);
    lblImgHeight->setText(QString::number(height));
    lblImgWidth->setText(QString::number(width));
    lblInputBits->setText(QString::number(sourceBits));
    lblImageBytes->setText(QString::number(imageBytes));
    lblCompression->setText(properties::CompressionText(imageBytes, fileBytes, QLocale()));
}

void TFormProperties::ClearFileLabels()
{
    // These three carry their text as a hint too, so both are emptied; the two labels below have
    // no hint.
    for (QLabel* label : {lblFilename, lblFolder, lblLastModified}) SetTextAndHint(label, {});
    for (QLabel* label : {lblFileSize, lblDisplayBits}) label->clear();
}

void TFormProperties::ClearImageLabels()
{
    for (QLabel* label : {lblImgWidth, lblImgHeight, lblInputBits, lblImageBytes, lblCompression}) label->clear();
}

void TFormProperties::FormKeyPress(QChar key)
{
    // 27 is the Escape character.
    if (key == QChar(27)) close();
}

void TFormProperties::btnOKClick()
{
    // Only hides the window; the labels keep their texts until the next FormShow resets them.
    hide();
}
