// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/Form.h"

#include "platform/Guarded.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

// Receives Qt's window events and passes them to overridable Form handlers, run guarded so that an
// error ends in the report and not in Qt's frames. ShowModal adds a nested event loop, held in
// modalLoop_. SetModalResult stores the result and closes the window, closeEvent asks
// FormCloseQuery, and the hide that follows quits the loop so that ShowModal can return. Deleting
// the window quits the loop too. Enter goes to a button first, and to the key handlers when no
// button can take it.
TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {}

TForm::~TForm()
{
    if (modalLoop_) modalLoop_->quit();
}

int TForm::ShowModal()
{
    // Clears the result of an earlier showing, which this one could otherwise return.
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    // The form may be deleted while the loop runs; this pointer then turns null, and no member is
    // touched after exec.
    QPointer<TForm> self(this);
    show();
    raise();
    activateWindow();
    // FormShow may already have closed the window; the loop would then wait for a hide that has
    // already happened.
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!self) return mrCancel;
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::CentreOnDesktop()
{
    // The window needs its final size first. A 1920 by 1080 area at the origin and a 400 by 300
    // window give (959, 539) - (199, 149) = (760, 390).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm::UseLayoutFont()
{
    QFont layoutFont = font();
    layoutFont.setPixelSize(11);
    setFont(layoutFont);
}

void TForm::SetDefaultButton(QPushButton* button)
{
    if (defaultButton_) defaultButton_->setDefault(false);
    defaultButton_ = button;
    // Marks the button as the default one on screen; a focused default button also takes Enter.
    if (button) button->setDefault(true);
}

QPushButton* TForm::DefaultButton() const
{
    return defaultButton_;
}

void TForm::SetButtonResult(QPushButton* button, int result)
{
    connect(button, &QPushButton::clicked, this, Guarded([this, result] { SetModalResult(result); }));
}

QPushButton* TForm::ButtonForEnter() const
{
    const auto usable = [this](QPushButton* button) {
        // A hidden, disabled or foreign button is refused, so Enter does not press what the user
        // could not click here.
        return button && button->window() == this && button->isEnabled() && button->isVisible();
    };
    auto* focused = qobject_cast<QPushButton*>(focusWidget());
    if (usable(focused)) return focused;
    return usable(defaultButton_) ? defaultButton_.data() : nullptr;
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
    // Outside ShowModal the result is stored and the window stays open.
    if (result != mrNone && modalLoop_) close();
}

void TForm::FormKeyDown(int, Qt::KeyboardModifiers) {}

void TForm::FormKeyPress(QChar) {}

void TForm::FormMouseDown(Qt::MouseButton, QPoint) {}

void TForm::FormMouseUp(Qt::MouseButton, QPoint) {}

void TForm::FormMouseMove(Qt::MouseButtons, QPoint) {}

void TForm::FormCloseQuery(bool& canClose)
{
    canClose = true;
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) RunGuarded([this] { FormShow(); });
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as on minimising, and must not end the
    // modal loop.
    if (!event->spontaneous()) {
        RunGuarded([this] { FormHide(); });
        if (modalLoop_) modalLoop_->quit();
    }
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RunGuarded([this] { FormResize(); });
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, masked out here so that both Enter keys press the
    // button. Enter with Shift or Ctrl goes to the handlers.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (QPushButton* button = ButtonForEnter()) {
            button->click();
            event->accept();
            return;
        }
    }
    RunGuarded([this, event] {
        FormKeyDown(event->key(), event->modifiers());
        const QString text = event->text();
        if (!text.isEmpty())
            FormKeyPress(text.at(0));
        else if (event->key() == Qt::Key_Escape)
            FormKeyPress(QChar(27));
    });
    event->accept();
}

void TForm::mousePressEvent(QMouseEvent* event)
{
    RunGuarded([this, event] { FormMouseDown(event->button(), event->position().toPoint()); });
    event->accept();
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    RunGuarded([this, event] { FormMouseUp(event->button(), event->position().toPoint()); });
    event->accept();
}

void TForm::mouseMoveEvent(QMouseEvent* event)
{
    RunGuarded([this, event] { FormMouseMove(event->buttons(), event->position().toPoint()); });
    event->accept();
}

void TForm::closeEvent(QCloseEvent* event)
{
    event->ignore();
    // An error raised by the query (a failed save) keeps the window open.
    bool canClose = false;
    RunGuarded([this, &canClose] {
        // Starts true, so an override that leaves the flag alone permits closing.
        bool allowed = true;
        FormCloseQuery(allowed);
        canClose = allowed;
    });
    if (!canClose) return;
    // Runs before Qt hides the window, which follows once the event is accepted. An error here
    // does not keep it open.
    RunGuarded([this] { FormClose(); });
    event->accept();
    emit Closed();
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        RunGuarded([this] {
            if (isActiveWindow())
                FormActivate();
            else
                FormDeactivate();
        });
    }
}
