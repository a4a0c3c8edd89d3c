// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/TestCard.h"

#include "platform/Guarded.h"
#include "show/ScreenCover.h"
#include "show/TestCardPattern.h"

#include <QPainter>
#include <QPalette>

namespace {

// Qt's flat cap ends a line at its end point and leaves that pixel out, as the pattern's lines do;
// the default square cap would paint it and lengthen a wide pen by half its width. A 1-pixel line
// runs through the centres of the pixels its coordinates name, a wider one along their corners:
// moved by half a pixel, the wide diagonals cross on the pixel where the centre lines cross.
void Draw(QPainter& painter, const testcard::Line& line)
{
    painter.setPen(QPen(line.colour, line.width, Qt::SolidLine, Qt::FlatCap));
    if (line.width == 1) {
        painter.drawLine(line.from, line.to);
    } else {
        const QPointF pixelCentre(0.5, 0.5);
        painter.drawLine(QPointF(line.from) + pixelCentre, QPointF(line.to) + pixelCentre);
    }
}

// Qt's outline of an ellipse covers one pixel beyond its rectangle at the right and bottom, so the
// rectangle's last pixel is two short of the excluded corner and the outline's one short of it.
void Draw(QPainter& painter, const testcard::Ellipse& ellipse)
{
    painter.setPen(QPen(testcard::White, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(ellipse.topLeft, ellipse.bottomRight - QPoint(2, 2)));
}

void Draw(QPainter& painter, const testcard::Box& box)
{
    painter.fillRect(QRect(box.topLeft, box.bottomRight - QPoint(1, 1)), box.colour);
}

// Each number stands on an opaque box of the background colour, the size of its text.
void Draw(QPainter& painter, const testcard::Label& label)
{
    const QString text = QString::number(label.value);
    const QFontMetrics metrics = painter.fontMetrics();
    const QSize size(metrics.horizontalAdvance(text), metrics.height());
    const QPoint topLeft = label.TopLeft(size);
    painter.fillRect(QRect(topLeft, size), testcard::Background);
    painter.setPen(testcard::White);
    painter.drawText(topLeft + QPoint(0, metrics.ascent()), text);
}

}  // namespace

void DrawTestCard(QPainter& painter, int width, int height)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const testcard::Item& item : testcard::Pattern(width, height))
        std::visit([&painter](const auto& shape) { Draw(painter, shape); }, item);
}

TFormTestcard::TFormTestcard(QWidget* parent) : TForm(parent)
{
    setWindowTitle(QStringLiteral("Testcard"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    UseLayoutFont();
    FormCreate();
}

void TFormTestcard::FormCreate()
{
    // Qt fills the client area with the window colour before every paint.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, testcard::Background);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TFormTestcard::setVisible(bool visible)
{
    if (visible && !isVisible()) CoverScreen(*this, ChosenScreen(ShowScreen));
    TForm::setVisible(visible);
}

void TFormTestcard::FormClick()
{
    close();
}

void TFormTestcard::FormKeyPress(QChar)
{
    close();
}

void TFormTestcard::FormMouseUp(Qt::MouseButton button, QPoint)
{
    if (button == Qt::LeftButton) FormClick();
}

void TFormTestcard::FormPaint()
{
    QPainter painter(this);
    DrawTestCard(painter, width(), height());
}

void TFormTestcard::paintEvent(QPaintEvent*)
{
    RunGuarded([this] { FormPaint(); });
}
