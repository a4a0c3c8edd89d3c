// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Exception.h"

#include <exception>
#include <string>
#include <utility>

// The error of a picture that could not be read or resampled, naming the picture: its own text
// ("JPEG error #53") says what went wrong but not with which of the show's pictures. A text that
// names the path already is kept as it is.
Exception PictureError(const std::string& path, const std::exception& error);

// Runs read (loading or resampling the picture at path); an error it raises comes out as
// PictureError.
template <class Read>
void ReadingPicture(const std::string& path, Read&& read)
{
    try {
        std::forward<Read>(read)();
    } catch (const std::exception& error) {
        throw PictureError(path, error);
    }
}
