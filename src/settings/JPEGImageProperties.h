// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Form.h"

#include <cstdint>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

// Describes one picture file: its name, folder, size and modification time, and for a JPEG, WebP
// or HEIF picture its pixel size, its depth (a JPEG's as it is decoded, the others' as stored),
// the bytes the decoded picture takes and the ratio of those to the file, with the screen's depth.
// Changes nothing.
class TFormProperties : public TForm {
    Q_OBJECT
public:
    explicit TFormProperties(QWidget* parent = nullptr);

    // Input, set before the window is shown: the file to describe.
    std::string ImageFileName;
    // Bits per pixel of a decoded JPEG picture, chosen from the screen when the program starts.
    int JpegOutputBits;

    // Components.
    QTabWidget* PageControl1;
    QWidget* FilePropsSheet;
    QGroupBox* grpFileProperties;
    QLabel* lblFilename;
    QLabel* lblFolder;
    QLabel* lblFileSize;
    QLabel* lblLastModified;
    QGroupBox* grpImageProperties;
    QLabel* lblImgWidth;
    QLabel* lblImgHeight;
    QLabel* lblInputBits;
    QLabel* lblImageBytes;
    QLabel* lblCompression;
    QLabel* lblDisplayBits;
    QPushButton* btnOK;

    void FormShow() override;
    void FormKeyPress(QChar key) override;
    void btnOKClick();

private:
    // A label's text left empty, so no earlier file's value stays beside this file's name.
    void ClearFileLabels();
    void ClearImageLabels();
    // sourceBits: the bits per pixel the file holds (for a JPEG, those it is decoded in).
    void ShowImageProperties(int width, int height, int sourceBits, int64_t fileBytes);
};
