// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "imaging/Exif.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class QImage;
class QPainter;

// Camera data carried in a slide entry after its path: six fields separated by ";".
struct AnnotationFields {
    std::string dateTaken;  // reformatted, e.g. "14-July-2001 at 10:22"
    std::string exposureTime;
    std::string aperture;
    std::string fourth;
    std::string fifth;
    std::string focalLength;  // everything after the last separator, further ";" included
};

// Reads the camera data of a slide entry. False when the entry has none that can be shown: fewer
// than six ";" or a first field that is not a date. The date is read in the locale's short date
// format with an optional time, or in the camera ("2001:07:14 10:22:33") or ISO 8601 form, and
// written with the locale's full month name.
bool ParseAnnotation(const std::string& slideEntry, AnnotationFields& fields,
                     const QLocale& locale = QLocale::system());

// The same with the camera data read from the picture itself (ReadExif) standing in for what the
// entry lacks: where its tail is camera data, each of the exposure, aperture and focal length it
// leaves empty; where it has none (no tail, or one that is not camera data), all four fields. The
// entry's own fields win. Read then by the entry's rules: without a date there is nothing to show.
bool ParseAnnotation(const std::string& slideEntry, const ExifFields& camera, AnnotationFields& fields,
                     const QLocale& locale = QLocale::system());

// The date the overlay shows for the entry, as a date and time: the entry's own where its tail is
// camera data, else the picture's (camera, when given). Nothing when neither has one.
std::optional<QDateTime> DateTakenOf(const std::string& slideEntry, const ExifFields* camera,
                                     const QLocale& locale = QLocale::system());

// The lines the overlay writes for an entry, from the bottom up: "Filename:  " and the path, then,
// when there is camera data to show (the entry's, with the picture's camera data standing in when
// given), the "Taken:" and "Exposure:" lines. The entry's own camera data keeps every label of the
// exposure line, empty fields and all; the picture's alone leaves out the words of a value it does
// not give ("Exposure: 0.5s at f8"), and the line itself when it gives none of them.
QStringList AnnotationLines(const std::string& slideEntry, const ExifFields* camera = nullptr,
                            const QLocale& locale = QLocale::system());

// Writes the entry's path and, when it carries camera data, the date taken and the exposure into
// the bottom-left corner of the picture, light grey outlined in dark grey. On a picture with a
// pixel ratio (TImageDisplay::Canvas) sizes and positions are logical pixels, drawn at the
// picture's resolution.
void DrawAnnotation(QImage& bitmap, const std::string& slideEntry);
// The same with the locale that reads and writes the date.
void DrawAnnotation(QImage& bitmap, const std::string& slideEntry, const QLocale& locale);
// The same with the picture's camera data standing in for what the entry lacks (see above);
// nullptr: the entry's alone.
void DrawAnnotation(QImage& bitmap, const std::string& slideEntry, const ExifFields* camera,
                    const QLocale& locale = QLocale::system());

// One line of bold text with its top-left corner at (x, y): nine dark passes around the spot make
// a one-pixel outline, then the light text on top. Uses the painter's font, made bold. Positions
// and the outline are in the painter's logical pixels.
void DrawOutlinedText(QPainter& painter, qreal x, qreal y, const QString& text);
