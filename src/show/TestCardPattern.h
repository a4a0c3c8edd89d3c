// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <variant>
#include <vector>

// The test card's pattern as coordinates, computed from the client size alone, in the order it is
// drawn (later items cover earlier ones). The raster rules are those of the pattern's definition:
// a line leaves out its end point; a box or an ellipse covers from its top-left corner up to, but
// not including, its bottom-right corner.
namespace testcard {

inline const QColor Background{64, 64, 64};
inline const QColor Lime{0, 255, 0};
inline const QColor White{255, 255, 255};
inline const QColor Red{255, 0, 0};
inline const QColor Blue{0, 0, 255};

struct Line {
    QPoint from;
    QPoint to;  // left out
    QColor colour;
    int width = 1;
};

// A hollow ellipse in a 1-pixel white pen.
struct Ellipse {
    QPoint topLeft;
    QPoint bottomRight;  // excluded
};

// A filled box.
struct Box {
    QPoint topLeft;
    QPoint bottomRight;  // excluded
    QColor colour;
};

// A scale number on an opaque background box. Where it goes depends on its text's size: under
// the tick, centred on the anchor's x, or left of the tick, centred on the anchor's y.
struct Label {
    enum Placement { Below, Left };
    int value;
    QPoint anchor;
    Placement placement;

    // The text's top-left corner for a text of that size.
    QPoint TopLeft(QSize text) const;
};

using Item = std::variant<Line, Ellipse, Box, Label>;

// Nothing at all (only the background) for a client area under 8 pixels either way, where the
// scales would have a step of 0.
std::vector<Item> Pattern(int width, int height);

}  // namespace testcard
