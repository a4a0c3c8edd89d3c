// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "slides/PicturePanel.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"
#include "slides/SlideGrid.h"
#include "slides/ThumbnailPicture.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

using slidegrid::TileSize;

// The image control's own size when it shows a thumbnail file: it overhangs the tile and centres
// the picture inside itself.
constexpr int ImageControlSize = 105;

// Remembers where the left button went down on a control that can be dragged.
void NotePress(QMouseEvent* event, QPoint& pressPoint)
{
    if (event->button() == Qt::LeftButton) pressPoint = event->position().toPoint();
}

// Starts the drag of a tile or its image once the left button has moved far enough; returns when
// the drag ends. The drag carries no data of its own: its source names what is dragged.
void DragPastThreshold(QWidget* source, QMouseEvent* event, const QPoint& pressPoint)
{
    if (!(event->buttons() & Qt::LeftButton)) return;
    if ((event->position().toPoint() - pressPoint).manhattanLength() < QApplication::startDragDistance()) return;
    auto* data = new QMimeData;
    data->setData(TPicturePanel::DragMimeType, QByteArray());
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

// Every drag that enters is taken, so that none goes on to the grid behind; whether it may be
// dropped here is answered by each move.
void TakeEnter(QDragEnterEvent* event)
{
    event->acceptProposedAction();
}

void AnswerMove(QObject* target, QDragMoveEvent* event)
{
    if (TPicturePanel::AcceptsDrop(target, event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

}  // namespace

// The tile's thumbnail: shows its picture centred within itself, unscaled; where the picture
// does not reach, the tile shows through. A drag can start on it, and a drop on it goes to its tile.
class TTileImage : public QWidget {
public:
    explicit TTileImage(TPicturePanel* tile) : QWidget(tile), tile_(tile)
    {
        setAcceptDrops(true);
        resize(ImageControlSize, ImageControlSize);
    }

    TPicturePanel* Tile() const { return tile_; }
    void SetPicture(QImage picture)
    {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        RunGuarded([&] {
            if (picture_.isNull()) return;
            QPainter painter(this);
            painter.drawImage(QPoint((width() - picture_.width()) / 2, (height() - picture_.height()) / 2), picture_);
        });
    }
    void mousePressEvent(QMouseEvent* event) override { NotePress(event, pressPoint_); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        RunGuarded([&] { DragPastThreshold(this, event, pressPoint_); });
    }
    void dragEnterEvent(QDragEnterEvent* event) override { TakeEnter(event); }
    void dragMoveEvent(QDragMoveEvent* event) override { AnswerMove(this, event); }
    void dropEvent(QDropEvent* event) override
    {
        RunGuarded([&] {
            event->acceptProposedAction();
            tile_->ForwardDrop(event->source(), event->position().toPoint() + pos(), event->mimeData());
        });
    }

private:
    TPicturePanel* tile_;
    QImage picture_;
    QPoint pressPoint_;
};

TPicturePanel::TPicturePanel(QWidget* owner) : QFrame(owner)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The tile paints its whole area, so nothing behind it needs painting.
    setAutoFillBackground(true);
    setFixedSize(TileSize, TileSize);
    setAcceptDrops(true);
    hide();
    captionLabel_ = new QLabel(this);
    PlaceCaption();
}

TPicturePanel::~TPicturePanel() = default;

bool TPicturePanel::AcceptsDrop(const QObject* target, const QObject* source)
{
    const auto* targetImage = dynamic_cast<const TTileImage*>(target);
    const QObject* targetTile = targetImage ? targetImage->Tile() : target;
    if (qobject_cast<const TPicturePanel*>(source)) return source != targetTile;
    if (const auto* sourceImage = dynamic_cast<const TTileImage*>(source))
        return targetImage ? sourceImage != targetImage : sourceImage->Tile() != targetTile;
    return true;
}

TPicturePanel* TPicturePanel::TileOf(QObject* control)
{
    if (auto* image = dynamic_cast<TTileImage*>(control)) return image->Tile();
    return qobject_cast<TPicturePanel*>(control);
}

void TPicturePanel::SetImageFileName(const std::string& path)
{
    if (path == imageFileName_) return;
    imageFileName_ = path;
    delete image_;
    image_ = nullptr;
    if (path.empty()) return;
    setToolTip(paths::ToDisplay(paths::ExtractFileName(path)));
    image_ = new TTileImage(this);
    image_->show();
    const std::string thumbnail = GetThumbnailFileName(path);
    if (!thumbnail.empty())
        ShowThumbnailFile(thumbnail);
    else
        DrawFromPicture(path);
}

void TPicturePanel::ShowThumbnailFile(const std::string& thumbnail)
{
    // The control covers the whole tile, so the picture lands at ((101 - w) div 2, (101 - h) div 2).
    image_->move((TileSize - ImageControlSize) / 2, (TileSize - ImageControlSize) / 2);
    image_->SetPicture(thumbnailpicture::ReadPicture(thumbnail));
}

void TPicturePanel::DrawFromPicture(const std::string& path)
{
    QImage bitmap = thumbnailpicture::TilePicture(path, AutoRotate);
    const QSize size = bitmap.size();
    image_->setGeometry((TileSize - size.width()) / 2, (TileSize - size.height()) / 2, size.width(), size.height());
    image_->SetPicture(std::move(bitmap));
}

void TPicturePanel::SetImageCaption(const QString& text)
{
    imageCaption_ = text;
    captionLabel_->setText(text);
    PlaceCaption();
}

void TPicturePanel::PlaceCaption()
{
    // The label sizes itself to its text; its bottom edge lies on the tile's.
    const QSize size(captionLabel_->sizeHint().width(), captionLabel_->fontMetrics().height());
    captionLabel_->setGeometry(1, height() - size.height(), size.width(), size.height());
}

QWidget* TPicturePanel::Image() const
{
    return image_;
}

std::string TPicturePanel::GetThumbnailFileName(const std::string&)
{
    return std::string();
}

void TPicturePanel::ForwardDrop(QObject* source, QPoint point, const QMimeData* dropData)
{
    if (!OnParentDragDrop) return;
    forwardedData_ = dropData;
    try {
        OnParentDragDrop(source, point + pos());
    } catch (...) {
        forwardedData_ = nullptr;
        throw;
    }
    forwardedData_ = nullptr;
}

void TPicturePanel::mousePressEvent(QMouseEvent* event)
{
    NotePress(event, pressPoint_);
}

void TPicturePanel::mouseMoveEvent(QMouseEvent* event)
{
    RunGuarded([&] { DragPastThreshold(this, event, pressPoint_); });
}

void TPicturePanel::dragEnterEvent(QDragEnterEvent* event)
{
    TakeEnter(event);
}

void TPicturePanel::dragMoveEvent(QDragMoveEvent* event)
{
    AnswerMove(this, event);
}

void TPicturePanel::dropEvent(QDropEvent* event)
{
    RunGuarded([&] {
        event->acceptProposedAction();
        ForwardDrop(event->source(), event->position().toPoint(), event->mimeData());
    });
}
