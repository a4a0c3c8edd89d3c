// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"
#include "platform/Form.h"

#include <cstdint>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;

// Describes one picture file: its name, folder, size and modification time, and for a JPEG its
// pixel size, the depth it is decoded in, the bytes that takes and the ratio of those to the file,
// with the screen's depth; for a PNG, BMP, WebP or HEIF picture the size and the depth the file
// stores. The kind is told by the file's content (picturekind::OfFile). A picture with EXIF gets a
// camera group below, and its size is given as it stands. Changes nothing.
class TFormProperties : public TForm {
    Q_OBJECT
public:
    explicit TFormProperties(QWidget* parent = nullptr);

    // Input, set before the window is shown: the file to describe.
    std::string ImageFileName;
    bool AutoRotate = true;      // width and height as the picture stands when turned as the camera held it
    bool ReadCameraData = true;  // the camera group, from the picture's EXIF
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
    // Shown only for a picture with EXIF, below the others.
    QGroupBox* grpCamera;
    QLabel* lblTaken;
    QLabel* lblCamera;
    QLabel* lblExposure;
    QLabel* lblAperture;
    QLabel* lblIsoSpeed;
    QLabel* lblFocalLength;
    QLabel* lblOrientation;
    QPushButton* btnOK;

    void FormShow() override;
    void FormKeyPress(QChar key) override;
    void btnOKClick();

private:
    // A label's text left empty, so no earlier file's value stays beside this file's name.
    void ClearFileLabels();
    void ClearImageLabels();
    // The picture's own lines: its size as it stands, the bits and bytes, and its camera group.
    void ShowImageProperties(int width, int height, int bits, const ExifBlock& exif, int64_t fileBytes);
    // The camera group, with the lines that have a value, shown with the window grown to hold it,
    // or hidden at the window's own size.
    void ShowCameraGroup(bool shown);

    struct CameraLine {
        QLabel* caption;
        QLabel* value;
    };
    std::vector<CameraLine> cameraLines_;  // top to bottom
};
