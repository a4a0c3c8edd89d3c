#pragma once

#include <QImage>
#include <QWidget>
#include <string>

// Shows one picture at its own size, centred on black (a larger picture is cropped around its
// centre, never scaled). Mouse events pass through to the window beneath, so clicks on the picture
// and on the black border reach the same handlers.
class TImageDisplay : public QWidget {
    Q_OBJECT
public:
    explicit TImageDisplay(QWidget* parent = nullptr);

    const QImage& Picture() const { return picture_; }
    // The display's own picture: drawing on it never changes the image it was copied from.
    QImage& Picture() { return picture_; }
    void SetPicture(const QImage& picture);
    void Clear();

    // Text carried with the picture (the slide entry); never shown.
    std::string Hint;

    // Where the picture's top-left corner is drawn.
    QPoint PictureOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
