// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Form.h"
#include "platform/ScreenChoice.h"

class QPainter;

// A test pattern over the whole screen for setting up a display or projector: centre lines with
// pixel scales, circles, two 45-degree diagonals, registration crosses and grey strips, all from the
// client size. A left click or a typed character closes it; other keys and buttons leave it up.
class TFormTestcard : public TForm {
    Q_OBJECT
public:
    explicit TFormTestcard(QWidget* parent = nullptr);

    // Input: the screen to cover; nothing chosen for the main window's.
    TScreenChoice ShowScreen;

    void setVisible(bool visible) override;

    void FormCreate();
    void FormClick();
    void FormKeyPress(QChar key) override;
    void FormMouseUp(Qt::MouseButton button, QPoint position) override;
    // Paints on the window itself; call only while it is being painted.
    void FormPaint();

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The whole pattern for a client area of that size, over a background already filled, in the
// painter's font.
void DrawTestCard(QPainter& painter, int width, int height);
