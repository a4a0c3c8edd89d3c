// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/ExifBlock.h"
#include "imaging/PictureHeader.h"

#include <QImage>
#include <QSize>

#include <cstdio>
#include <functional>
#include <string>

// Reads a PNG file straight into the picture that fits a box: each row libpng delivers is drawn
// onto black and stretched (nearest neighbour) into the rows of the result that take it, so that
// only one row of the file is held; an interlaced file, whose rows are whole only after the last
// pass, is held whole in libpng's layout. The result equals the whole picture drawn onto black and
// then stretched. fittedSize(width, height) gives the result's size from the picture's; an empty
// size gives a null picture once the header is read.
//
// exif, when given, takes the file's eXIf chunk before fittedSize is asked, so the size may depend
// on it (the picture's orientation).
//
// Throws Exception("Error Opening File <name>!") when the file cannot be opened,
// Exception("Error Reading File!") when libpng rejects it, picturesize::TooLarge when the result
// (or an interlaced picture) passes the pixel limit, and std::bad_alloc when memory runs out.
QImage FitPngFile(const std::string& fileName, const std::function<QSize(int width, int height)>& fittedSize,
                  ExifBlock* exif = nullptr);

// The header of a PNG file and its eXIf chunk, no pixel read. Throws as FitPngFile.
PictureHeader ReadPngHeader(const std::string& fileName);

// The same from an open stream, which the caller closes.
QImage FitPngStream(std::FILE* stream, const std::function<QSize(int width, int height)>& fittedSize,
                    ExifBlock* exif = nullptr);
