#include "platform/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>

TForm::TForm(QWidget* parent) : QWidget(parent, Qt::Window) {}

TForm::~TForm()
{
    if (modalLoop_) modalLoop_->quit();
}

int TForm::ShowModal()
{
    modalResult_ = mrNone;
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    QPointer<TForm> self(this);
    show();
    raise();
    activateWindow();
    if (isVisible()) loop.exec(QEventLoop::DialogExec);
    if (!self) return mrCancel;
    modalLoop_ = nullptr;
    setWindowModality(Qt::NonModal);
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    return modalResult_;
}

void TForm::CentreOnDesktop()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm::SetModalResult(int result)
{
    modalResult_ = result;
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
    if (!event->spontaneous()) FormShow();
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        FormHide();
        if (modalLoop_) modalLoop_->quit();
    }
}

void TForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    const QString text = event->text();
    if (!text.isEmpty()) FormKeyPress(text.at(0));
    else if (event->key() == Qt::Key_Escape) FormKeyPress(QChar(27));
    event->accept();
}

void TForm::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event->button(), event->position().toPoint());
    event->accept();
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    FormMouseUp(event->button(), event->position().toPoint());
    event->accept();
}

void TForm::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove(event->buttons(), event->position().toPoint());
    event->accept();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // Refused until the query allows it, so an error raised by the query keeps the window open.
    event->ignore();
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    emit Closed();
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) FormActivate();
        else FormDeactivate();
    }
}
