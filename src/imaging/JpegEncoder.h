// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <cstddef>
#include <string>

// A bitmap as a baseline JPEG with libjpeg's defaults at the quality (1..100). Format_Grayscale8
// gives a grey JPEG, every other format a colour one; a comment that is not empty goes into a
// comment segment (COM) before the picture. Throws Exception, or std::bad_alloc when memory runs out.
std::string EncodeJpeg(const QImage& bitmap, int quality = 90, const std::string& comment = {});

// Most bytes a JPEG comment segment holds.
constexpr std::size_t MaxJpegCommentBytes = 65533;

// Writes EncodeJpeg's result, the whole file or nothing. Throws Exception ("Not enough memory to
// write <name>" when memory runs out).
void SaveJpegFile(const QImage& bitmap, const std::string& fileName, int quality = 90, const std::string& comment = {});
