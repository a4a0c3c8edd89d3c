// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows of the program shown alone in a real window system, for the checks to drive by real
// input, and the check of a test card's screenshot against the pattern its arithmetic gives, drawn
// here by rules of its own rather than by the window's painter.
//   glimora-window-check testcard         shows the test card until it is closed
//   glimora-window-check compare PNG      compares a screenshot; exit 1 with the faults listed
//   glimora-window-check confirm FILE     asks whether to delete FILE; prints the modal result
#include "platform/Application.h"
#include "show/DeleteOriginal.h"
#include "show/TestCard.h"
#include "show/TestCardPattern.h"

#include <QFontMetrics>
#include <QImage>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// What a pixel must be. A circle's outline is a curve through the pixels, and which of two
// neighbours carries it is the painter's choice: pixels right on the curve must be white, those
// beside it may be white or keep what lies below. A label's digits are smoothed text: any grey from
// the background up to white.
struct Expected {
    enum Kind { Exact, NearCurve, OnCurve, Text };
    Kind kind = Exact;
    QRgb colour = 0;  // Exact, and what NearCurve may keep
};

class Reference {
public:
    Reference(int width, int height, const QFontMetrics& metrics)
        : width_(width),
          height_(height),
          metrics_(metrics),
          pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), {Expected::Exact, qRgb(64, 64, 64)})
    {
        for (const testcard::Item& item : testcard::Pattern(width, height))
            std::visit([this](const auto& shape) { Draw(shape); }, item);
    }

    // The faults of a screenshot, at most a few dozen described.
    std::vector<std::string> Faults(const QImage& shot) const
    {
        std::vector<std::string> faults;
        if (shot.size() != QSize(width_, height_)) return {"the screenshot is not the screen's size"};
        long count = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const QRgb seen = shot.pixel(x, y) | 0xFF000000u;
                const Expected& want = pixels_[Index(x, y)];
                if (Matches(want, seen)) continue;
                if (++count <= 40) faults.push_back(Describe(x, y, seen, want));
            }
        }
        if (count > 40) faults.push_back(std::to_string(count) + " pixels differ in all");
        return faults;
    }

private:
    static bool Matches(const Expected& want, QRgb seen)
    {
        const QRgb white = qRgb(255, 255, 255);
        switch (want.kind) {
            case Expected::Exact:
                return seen == want.colour;
            case Expected::OnCurve:
                return seen == white;
            case Expected::NearCurve:
                return seen == white || seen == want.colour;
            case Expected::Text:
                return qRed(seen) == qGreen(seen) && qGreen(seen) == qBlue(seen) && qRed(seen) >= 64;
        }
        return false;
    }

    static std::string Describe(int x, int y, QRgb seen, const Expected& want)
    {
        char text[160];
        const char* kinds[] = {"", "white or the colour below, ", "white on the circle, ", "grey text, "};
        std::snprintf(text, sizeof text, "%d,%d is %d,%d,%d; wanted %s%d,%d,%d", x, y, qRed(seen), qGreen(seen),
                      qBlue(seen), kinds[want.kind], qRed(want.colour), qGreen(want.colour), qBlue(want.colour));
        return text;
    }

    size_t Index(int x, int y) const
    {
        return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void Set(int x, int y, Expected expected)
    {
        if (Inside(x, y)) pixels_[Index(x, y)] = expected;
    }

    // The coordinates name pixels; a line covers its start and every pixel up to its end point.
    void Draw(const testcard::Line& line)
    {
        const QRgb colour = line.colour.rgb();
        if (line.width == 1) {
            const QPoint step((line.to.x() > line.from.x()) - (line.to.x() < line.from.x()),
                              (line.to.y() > line.from.y()) - (line.to.y() < line.from.y()));
            for (QPoint p = line.from; p != line.to; p += step) Set(p.x(), p.y(), {Expected::Exact, colour});
            return;
        }
        // A wide pen: every pixel whose centre lies within half the width of the segment.
        const double dx = line.to.x() - line.from.x(), dy = line.to.y() - line.from.y();
        const double length = std::hypot(dx, dy);
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const double px = x - line.from.x(), py = y - line.from.y();
                const double along = (px * dx + py * dy) / length;
                const double across = std::abs(px * dy - py * dx) / length;
                if (along >= 0 && along < length && across < line.width / 2.0) Set(x, y, {Expected::Exact, colour});
            }
        }
    }

    // A circle of the pixels its corners span: from the top-left one to the one before the excluded
    // corner, its centre between them.
    void Draw(const testcard::Ellipse& ellipse)
    {
        const double cx = (ellipse.topLeft.x() + ellipse.bottomRight.x() - 1) / 2.0;
        const double cy = (ellipse.topLeft.y() + ellipse.bottomRight.y() - 1) / 2.0;
        const double radius = (ellipse.bottomRight.x() - 1 - ellipse.topLeft.x()) / 2.0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                const double off = std::abs(std::hypot(x - cx, y - cy) - radius);
                if (off < 0.15)
                    Set(x, y, {Expected::OnCurve, 0});
                else if (off <= 1.2)
                    Set(x, y, {Expected::NearCurve, pixels_[Index(x, y)].colour});
            }
        }
    }

    void Draw(const testcard::Box& box)
    {
        for (int y = box.topLeft.y(); y < box.bottomRight.y(); ++y)
            for (int x = box.topLeft.x(); x < box.bottomRight.x(); ++x) Set(x, y, {Expected::Exact, box.colour.rgb()});
    }

    void Draw(const testcard::Label& label)
    {
        const QString text = QString::number(label.value);
        const QSize size(metrics_.horizontalAdvance(text), metrics_.height());
        const QPoint topLeft = label.TopLeft(size);
        for (int y = topLeft.y(); y < topLeft.y() + size.height(); ++y)
            for (int x = topLeft.x(); x < topLeft.x() + size.width(); ++x) Set(x, y, {Expected::Text, 0});
    }

    const int width_, height_;
    const QFontMetrics metrics_;
    std::vector<Expected> pixels_;
};

}  // namespace

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "testcard") {
        TFormTestcard card;
        QObject::connect(&card, &TForm::Closed, &app, &QApplication::quit);
        card.show();
        return app.exec();
    }
    if (mode == "compare" && argc == 3) {
        const QImage shot(QString::fromLocal8Bit(argv[2]));
        if (shot.isNull()) {
            std::fprintf(stderr, "cannot read %s\n", argv[2]);
            return 2;
        }
        // The labels' boxes are as large as their text in the window's font.
        const TFormTestcard card;
        const Reference reference(shot.width(), shot.height(), card.fontMetrics());
        const std::vector<std::string> faults = reference.Faults(shot.convertToFormat(QImage::Format_RGB32));
        for (const std::string& fault : faults) std::printf("%s\n", fault.c_str());
        return faults.empty() ? 0 : 1;
    }
    if (mode == "confirm" && argc == 3) {
        TFormDeleteOriginal confirmation;
        confirmation.ImageFileName = argv[2];
        std::printf("%d\n", confirmation.ShowModal());
        return 0;
    }
    std::fprintf(stderr, "usage: %s testcard | compare SCREENSHOT.png | confirm FILE\n", argv[0]);
    return 2;
}
