// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QPoint>
#include <QString>

#include <functional>
#include <string>

class QLabel;
class QMimeData;
class TTileImage;

// One tile of the slide grid: a 100 x 100 panel showing the thumbnail of a picture (at most 88
// pixels on its longer side, centred), a caption in its bottom-left corner and the picture's file
// name as its tooltip. Tiles and their thumbnails can be dragged; a tile never takes a drop of
// itself or of its own thumbnail, and every drop on it goes on to its parent through
// OnParentDragDrop. The base class draws the thumbnail from the picture file each time;
// subclasses supply ready-made thumbnail files through GetThumbnailFileName.
class TPicturePanel : public QFrame {
    Q_OBJECT
public:
    // The tile is a child of owner, invisible until the grid places and shows it.
    explicit TPicturePanel(QWidget* owner);
    ~TPicturePanel() override;

    // The MIME type of the drags that tiles and their thumbnails start; the drag's source (what
    // QDropEvent::source() gives) is the tile or the thumbnail image it started on.
    static constexpr const char* DragMimeType = "application/x-glimora-slide-tile";

    // Whether target (a tile or a tile's image) takes a drop of source: a tile or a thumbnail is
    // refused over itself, its own tile or its own thumbnail; anything else (another tile, another
    // tile's thumbnail, data from outside the program) is taken.
    static bool AcceptsDrop(const QObject* target, const QObject* source);
    // The tile showing the image control, or the tile itself; nullptr for anything else.
    static TPicturePanel* TileOf(QObject* control);

    const std::string& ImageFileName() const { return imageFileName_; }
    // Loads and shows the thumbnail of the file; the same name again does nothing. An error
    // reading the thumbnail or the picture escapes; the tile then keeps the new name and tooltip
    // and an empty image.
    void SetImageFileName(const std::string& path);

    const QString& ImageCaption() const { return imageCaption_; }
    void SetImageCaption(const QString& text);

    // The thumbnail's image control, nullptr before a non-empty file name.
    QWidget* Image() const;

    // The slide's index in the list, kept by the grid.
    int Tag = 0;
    // A thumbnail drawn from the picture itself stands as the camera held it; set before the file name.
    bool AutoRotate = true;

    // The name of a ready-made thumbnail file (a JPEG of at most 88 x 88 pixels) for the picture,
    // or "" when there is none and the tile should draw it from the picture itself.
    virtual std::string GetThumbnailFileName(const std::string& imageFile);

    // Where a drop on the tile or on its thumbnail goes, with the point in the coordinates of the
    // tile's parent. Source is the dragged tile or thumbnail, or nullptr for data from outside.
    std::function<void(QObject* source, QPoint point)> OnParentDragDrop;
    // The data of the drop being handed to OnParentDragDrop (file URLs from the desktop, say);
    // nullptr outside that call.
    const QMimeData* ForwardedDropData() const { return forwardedData_; }

    // A drop at point (in the tile's coordinates), passed on to the parent.
    void ForwardDrop(QObject* source, QPoint point, const QMimeData* dropData);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void DrawFromPicture(const std::string& path);
    void ShowThumbnailFile(const std::string& thumbnail);
    void PlaceCaption();

    TTileImage* image_ = nullptr;
    QLabel* captionLabel_;
    QString imageCaption_;
    std::string imageFileName_;
    QPoint pressPoint_;
    const QMimeData* forwardedData_ = nullptr;
};
