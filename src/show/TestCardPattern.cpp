// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/TestCardPattern.h"

#include <cmath>
#include <numbers>

namespace testcard {

QPoint Label::TopLeft(QSize text) const
{
    if (placement == Below) return {anchor.x() - text.width() / 2, anchor.y()};
    return {anchor.x() - text.width() - 8, anchor.y() - text.height() / 2};
}

namespace {

// Every division here is C++'s, truncating towards zero, as the pattern's arithmetic is defined;
// the markers left of and above the centre depend on it for odd products.
class Builder {
public:
    Builder(int width, int height)
        : w_(width), h_(height), cx_(width / 2), cy_(height / 2), rw_(width / 16), rh_(height / 12)
    {
    }

    std::vector<Item> Build()
    {
        Diagonals();
        AddLine({0, cy_}, {w_, cy_}, White);
        AddLine({cx_, 0}, {cx_, h_}, White);
        Circles();
        HorizontalScale();
        VerticalScale();
        Markers();
        return std::move(items_);
    }

private:
    void AddLine(QPoint from, QPoint to, const QColor& colour, int penWidth = 1)
    {
        items_.emplace_back(testcard::Line{from, to, colour, penWidth});
    }

    // Both use the height for both coordinates, so they cross at exactly 45 and 135 degrees
    // whatever the aspect ratio; std::lrint rounds halves to even.
    void Diagonals()
    {
        for (int k = 0; k <= 1; ++k) {
            const double angle = (2 * k + 1) * std::numbers::pi / 4;
            const int a = static_cast<int>(std::lrint(std::cos(angle) * h_));
            const int b = static_cast<int>(std::lrint(std::sin(angle) * h_));
            AddLine({cx_ - a, cy_ + b}, {cx_ + a, cy_ - b}, Lime, 3);
        }
    }

    // The radii follow the width only: the fourth circle touches the left and right edges.
    void Circles()
    {
        for (int i = 1; i <= 4; ++i) {
            const int r = i * (w_ / 8);
            items_.emplace_back(Ellipse{{cx_ - r, cy_ - r}, {cx_ + r + 1, cy_ + r + 1}});
        }
    }

    void HorizontalScale()
    {
        const int step = w_ / 8;
        for (int x = 0; x <= w_; x += step) {
            AddLine({x, cy_ - 4}, {x, cy_ + 5}, White);
            items_.emplace_back(Label{x, {x, cy_ + 8}, Label::Below});
        }
    }

    void VerticalScale()
    {
        const int step = h_ / 8;
        for (int y = 0; y <= h_; y += step) {
            AddLine({cx_ - 4, y}, {cx_ + 5, y}, White);
            items_.emplace_back(Label{y, {cx_, y}, Label::Left});
        }
    }

    void Markers()
    {
        for (const int i : {-1, 1}) {
            for (const int j : {-1, 1}) {
                const int x = (15 * rw_ * i) / 2 + cx_;
                RegistrationCross(x, (11 * rh_ * j) / 2 + cy_);
                RegistrationCross(x, (j * rh_) / 2 + cy_);
                GreyStrip(x, 3 * j * rh_ + cy_);
            }
        }
    }

    void RegistrationCross(int x, int y)
    {
        const int outerX = rw_ / 4, innerX = rw_ / 12;
        const int outerY = rh_ / 4, innerY = rh_ / 12;
        AddLine({x - outerX, y}, {x - innerX, y}, Red);
        AddLine({x, y - outerY}, {x, y - innerY}, Red);
        AddLine({x + innerX, y}, {x + outerX, y}, Blue);
        AddLine({x, y + innerY}, {x, y + outerY}, Blue);
        AddLine({x - innerX, y}, {x + innerX, y}, Lime);
        AddLine({x, y - innerY}, {x, y + innerY}, Lime);
    }

    // 17 boxes from black at the bottom to white at the top, stacked upwards.
    void GreyStrip(int x, int y)
    {
        const int halfWidth = rw_ / 6, boxHeight = rh_ / 6;
        int top = y + (rh_ * 8) / 6;
        for (int n = 0; n <= 16; ++n) {
            const int g = (n * 255) / 16;
            items_.emplace_back(Box{{x - halfWidth, top}, {x + halfWidth, top + boxHeight}, QColor(g, g, g)});
            top -= boxHeight;
        }
    }

    const int w_, h_, cx_, cy_, rw_, rh_;
    std::vector<Item> items_;
};

}  // namespace

std::vector<Item> Pattern(int width, int height)
{
    if (width < 8 || height < 8) return {};
    return Builder(width, height).Build();
}

}  // namespace testcard
