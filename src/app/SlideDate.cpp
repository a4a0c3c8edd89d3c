// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/SlideDate.h"

#include "imaging/Exif.h"
#include "imaging/PictureHeader.h"
#include "platform/Exception.h"
#include "show/Annotation.h"
#include "slides/SlideList.h"

namespace {

// The EXIF a picture's header holds; none for a kind that carries none or a file that cannot be read.
ExifBlock HeaderExif(const std::string& path)
{
    try {
        return ReadPictureHeader(path, picturekind::OfFile(path)).exif;
    } catch (const Exception&) {
        // An unreadable picture has no date to sort by; the grid reports it where it shows it.
    }
    return {};
}

}  // namespace

std::optional<QDateTime> SlideDateTaken(const std::string& slideEntry, bool readCameraData)
{
    if (std::optional<QDateTime> written = DateTakenOf(slideEntry, nullptr)) return written;
    if (!readCameraData) return std::nullopt;
    const ExifFields camera = ReadExif(HeaderExif(ExtractSlidePath(slideEntry)));
    return DateTakenOf(slideEntry, &camera);
}
