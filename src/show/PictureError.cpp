// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/PictureError.h"

#include "platform/Paths.h"

// Appends the path on a new line, in its shortened form, unless the text holds either form
// already; an empty path adds nothing.
Exception PictureError(const std::string& path, const std::exception& error)
{
    const std::string text = error.what();
    const std::string shown = paths::Shortened(path);
    if (text.find(path) != std::string::npos || text.find(shown) != std::string::npos) return Exception(text);
    return Exception(text + "\n" + shown);
}
