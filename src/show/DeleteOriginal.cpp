// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "show/DeleteOriginal.h"

#include "platform/Guarded.h"
#include "platform/Paths.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

const QString QuestionStart = QStringLiteral("Are you sure you want to delete the orginal image: ");
const QString QuestionEnd = QStringLiteral(" ?");

// The path in at most `width` pixels: its folder shortened in the middle, down to an ellipsis, so
// the file name stays whole; the whole path shortened in the middle where the name alone is wider.
QString ShortenedPath(const QString& path, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(path) <= width) return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = path.mid(slash);  // with its slash
    const QString ellipsis = QStringLiteral("…");
    const int room = width - metrics.horizontalAdvance(name);
    if (slash > 0 && room >= metrics.horizontalAdvance(ellipsis)) {
        const QString folder = metrics.elidedText(path.left(slash), Qt::ElideMiddle, room);
        return (folder.isEmpty() ? ellipsis : folder) + name;
    }
    return metrics.elidedText(path, Qt::ElideMiddle, width);
}

// The question with its path as long as lets the whole of it fit the label, wrapped as the label
// wraps it: a long path would otherwise run past the label's lines and take the file name with it.
QString FittedQuestion(const QLabel& label, const QString& path)
{
    const QFontMetrics metrics(label.font());
    const QRect box = label.contentsRect();
    const int flags = int(label.alignment()) | Qt::TextWordWrap;
    const auto question = [&](int width) { return QuestionStart + ShortenedPath(path, metrics, width) + QuestionEnd; };
    const auto fits = [&](int width) {
        const QRect needed = metrics.boundingRect(box, flags, question(width));
        return needed.width() <= box.width() && needed.height() <= box.height();
    };
    // The widest path that fits, by halving: a wider one never takes fewer lines.
    int low = 0, high = metrics.horizontalAdvance(path);
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return question(low);
}

}  // namespace

TFormDeleteOriginal::TFormDeleteOriginal(QWidget* parent) : TForm(parent)
{
    setWindowTitle(QStringLiteral("Confirm delete original image"));
    // A question put to the user: desktops and screen readers treat it as a dialog.
    setWindowFlag(Qt::Dialog);
    UseLayoutFont();
    // 290 x 380 with an ordinary frame and title bar around it.
    move(192, 107);
    resize(282, 353);

    Panel1 = new QLabel(QStringLiteral("Please wait while the image loads ....."), this);
    Panel1->setGeometry(8, 8, 265, 265);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);
    // The picture's label has no background of its own: the waiting text shows until a picture
    // covers it.
    ImageDisplay = new QLabel(Panel1);
    ImageDisplay->setGeometry(8, 8, 249, 249);
    ImageDisplay->setAlignment(Qt::AlignCenter);

    LabelConfirm = new QLabel(this);
    LabelConfirm->setGeometry(16, 280, 257, 33);
    LabelConfirm->setTextFormat(Qt::PlainText);
    LabelConfirm->setWordWrap(true);
    LabelConfirm->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Made in tab order: Yes first, then No.
    ButtonYes = new QPushButton(QStringLiteral("Yes"), this);
    ButtonYes->setGeometry(104, 320, 65, 25);
    ButtonNo = new QPushButton(QStringLiteral("No"), this);
    ButtonNo->setGeometry(200, 320, 65, 25);
    SetButtonResult(ButtonYes, mrYes);
    SetButtonResult(ButtonNo, mrNo);
    SetDefaultButton(ButtonNo);

    connect(&TimerShow, &TTimer::Timer, this, Guarded(this, &TFormDeleteOriginal::TimerShowTimer));
}

TFormDeleteOriginal::~TFormDeleteOriginal() = default;

void TFormDeleteOriginal::FormShow()
{
    LabelConfirm->setText(FittedQuestion(*LabelConfirm, paths::ShownPath(ImageFileName)));
    // The whole path for the pointer and for screen readers.
    const QString path = paths::ToDisplay(ImageFileName);
    LabelConfirm->setToolTip(path);
    LabelConfirm->setAccessibleDescription(path);
    setWindowTitle(QStringLiteral("Confirm delete of ") + paths::ToDisplay(paths::ExtractFileName(ImageFileName)));
    // No, the answer that loses nothing, is the one a hurried Enter gives.
    ButtonNo->setFocus();
    TimerShow.SetEnabled(true);
}

void TFormDeleteOriginal::TimerShowTimer()
{
    TimerShow.SetEnabled(false);
    Loader = std::make_unique<TJPEGImageEx>(ImageDisplay->width(), ImageDisplay->height());
    Loader->AutoRotate = AutoRotate;
    Loader->LoadFromFile(ImageFileName);
    // The user decides on the best picture, whatever the show's own setting.
    if (!Loader->Final()) Loader->Resample();
    ImageDisplay->setPixmap(QPixmap::fromImage(Loader->Picture()));
}

void TFormDeleteOriginal::FormCloseQuery(bool& canClose)
{
    // A window closed before its picture came must not load it afterwards.
    TimerShow.SetEnabled(false);
    ImageDisplay->clear();
    Loader.reset();
    canClose = true;
}
