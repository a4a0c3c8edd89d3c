// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform/Prompts.h"

#include <QPointer>
#include <QWidget>

class QEventLoop;
class QPushButton;

// Base of every window: turns Qt's events into the handlers a window is written with
// (FormShow, FormKeyDown, FormCloseQuery, ...). Handlers are public so tests can call them.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);
    ~TForm() override;

    // Shows the window modally and returns its ModalResult once it closes.
    int ShowModal();
    // Setting a result other than mrNone closes a modal window.
    void SetModalResult(int result);
    int ModalResult() const { return modalResult_; }
    // Places the window in the middle of the desktop of the primary screen.
    void CentreOnDesktop();
    // The windows are laid out in pixels for text 11 pixels high: the desktop's font family at that
    // height keeps every caption within the place the layout gives it.
    void UseLayoutFont();

    // Enter presses a button as in a dialog: the button that has the keyboard focus, else the
    // default button set here (nullptr for none). Qt presses nothing on Enter outside a QDialog.
    void SetDefaultButton(QPushButton* button);
    QPushButton* DefaultButton() const;
    // A click on the button sets the window's modal result, which closes a modal window.
    void SetButtonResult(QPushButton* button, int result);

    virtual void FormShow() {}
    virtual void FormHide() {}
    virtual void FormResize() {}
    virtual void FormActivate() {}
    virtual void FormDeactivate() {}
    // key is a Qt::Key; modifiers as held.
    virtual void FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The character typed, for keys that make one (Escape makes 27, Enter 13).
    virtual void FormKeyPress(QChar key);
    virtual void FormMouseDown(Qt::MouseButton button, QPoint position);
    virtual void FormMouseUp(Qt::MouseButton button, QPoint position);
    // Movements without a button held arrive only while mouse tracking is on.
    virtual void FormMouseMove(Qt::MouseButtons buttons, QPoint position);
    virtual void FormCloseQuery(bool& canClose);
    virtual void FormClose() {}

signals:
    void Closed();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The button Enter presses now, or nullptr.
    QPushButton* ButtonForEnter() const;

    int modalResult_ = mrNone;
    QPointer<QPushButton> defaultButton_;
    QEventLoop* modalLoop_ = nullptr;
};
