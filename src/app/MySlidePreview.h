// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "slides/PicturePanel.h"

class TThumbnailCache;

// The tile the slide grid uses: it shows the picture's thumbnail from the cache, which makes or
// refreshes it first when needed.
class TMySlidePreview : public TPicturePanel {
    Q_OBJECT
public:
    TMySlidePreview(QWidget* owner, TThumbnailCache& cache);

    std::string GetThumbnailFileName(const std::string& imageFile) override;

private:
    TThumbnailCache& cache_;
};
