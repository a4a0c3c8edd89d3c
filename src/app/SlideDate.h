// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

#include <optional>
#include <string>

// The date a slide was taken, as its overlay would show it: the entry's own, else, with
// readCameraData, the one in its picture's EXIF (read from the file's header alone). Nothing when
// neither has one, or the picture cannot be read.
std::optional<QDateTime> SlideDateTaken(const std::string& slideEntry, bool readCameraData);
