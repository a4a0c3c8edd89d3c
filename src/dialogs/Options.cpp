// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs/Options.h"

#include "platform/Guarded.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// How each kind of control shows its field, and when the field takes the control's value: a
// check box writes its field as it changes (also when FormShow sets it, to the same value), the
// interval field only when OK is pressed.
void Bind(TForm* form, QCheckBox* box, bool& field)
{
    QObject::connect(box, &QCheckBox::toggled, form, Guarded([&field](bool checked) { field = checked; }));
}
void Bind(TForm*, TSpinEdit*, int&) {}

void Show(QCheckBox* box, bool value)
{
    box->setChecked(value);
}
void Show(TSpinEdit* edit, int value)
{
    edit->SetValue(value);
}

void Take(QCheckBox*, bool&) {}
void Take(TSpinEdit* edit, int& field)
{
    field = edit->Value();
}

QLabel* WrappedLabel(const QString& text, int width)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    return label;
}

}  // namespace

TFormOptions::TFormOptions(QWidget* parent)
    : TForm(parent),
      PageControl1(new QTabWidget),
      TabSheetAssociation(new QWidget),
      TabSheetMagnification(new QWidget),
      TabSheetAutoShow(new QWidget),
      TabSheetPictures(new QWidget),
      TabSheetPresenting(new QWidget),
      GroupBoxRegExtn(new QGroupBox(" Register File Extension ")),
      CheckBoxRegister(new QCheckBox("I want .GLM files associated with Glimora")),
      Label1(WrappedLabel("Checking the box above will allow you to open Glimora (.GLM) files simply by clicking on "
                          "them, but is not required to run the program.",
                          259)),
      GroupBoxAutoShow(new QGroupBox(" Auto Change ")),
      Label2(WrappedLabel("You can make Glimora automatically move through a presentation at timed intervals by "
                          "checking Change Automatically and setting a time value.  By checking Loop Show the slide "
                          "show will be repeated indefinitely or until Escape is pressed",
                          310)),
      Label3(new QLabel("Interval (seconds)")),
      LabelShowScreen(new QLabel("Show on")),
      LabelFade(new QLabel("Fade between slides")),
      LabelFadeUnit(new QLabel("ms (0: none)")),
      CheckBoxKeepSmallImages(new QCheckBox("Keep small images at original size")),
      CheckBoxResample(new QCheckBox("Resample for highest quality (CPU intensive)")),
      CheckBoxAutoShow(new QCheckBox("Change Automatically")),
      SpinEditAutoTimerInterval(new TSpinEdit(ShortestAutoShowInterval, LongestAutoShowInterval)),
      CheckBoxLoopShow(new QCheckBox("Loop Show")),
      CheckBoxRandomOrder(new QCheckBox("Random order")),
      CheckBoxAnnotatePreview(new QCheckBox("Annotate preview with filename etc.")),
      CheckBoxAnnotateGlimora(new QCheckBox("Annotate slide show with filename etc.")),
      CheckBoxAutoRotate(new QCheckBox("Turn pictures as the camera held them")),
      CheckBoxReadCameraData(new QCheckBox("Read camera data from the pictures")),
      CheckBoxFolderAllPictures(new QCheckBox("Folders add every kind of picture")),
      ComboBoxShowScreen(new QComboBox),
      CheckBoxPresenterView(new QCheckBox("Presenter view on the other screen")),
      CheckBoxPageKeysStepOne(new QCheckBox("Page Up and Page Down step one slide")),
      SpinEditFadeMilliseconds(new TSpinEdit(0, 2000)),
      ButtonOK(new QPushButton("OK")),
      ButtonCancel(new QPushButton("Cancel"))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("Glimora Options");
    SpinEditAutoTimerInterval->SetValue(AutoShowInterval);
    SpinEditFadeMilliseconds->SetValue(FadeMilliseconds);
    CreatePages();
    BindControls();
}

void TFormOptions::CreatePages()
{
    auto* association = new QGridLayout(GroupBoxRegExtn);
    association->setContentsMargins(16, 16, 16, 16);
    association->setVerticalSpacing(14);
    association->setColumnMinimumWidth(0, 24);
    association->addWidget(CheckBoxRegister, 0, 0, 1, 2);
    association->addWidget(Label1, 1, 1);
    association->setRowStretch(2, 1);
    auto* associationPage = new QVBoxLayout(TabSheetAssociation);
    associationPage->setContentsMargins(8, 8, 8, 8);
    associationPage->addWidget(GroupBoxRegExtn);

    auto* magnification = new QVBoxLayout(TabSheetMagnification);
    magnification->setContentsMargins(24, 24, 16, 16);
    magnification->setSpacing(14);
    for (QCheckBox* box : {CheckBoxKeepSmallImages, CheckBoxResample, CheckBoxAnnotatePreview, CheckBoxAnnotateGlimora})
        magnification->addWidget(box);
    magnification->addStretch(1);

    auto* interval = new QHBoxLayout;
    interval->setSpacing(6);
    interval->addWidget(SpinEditAutoTimerInterval);
    interval->addWidget(Label3);
    interval->addStretch(1);
    SpinEditAutoTimerInterval->setMinimumWidth(49);
    // The label names the box, for a screen reader too.
    Label3->setBuddy(SpinEditAutoTimerInterval);
    auto* autoShow = new QGridLayout(GroupBoxAutoShow);
    autoShow->setContentsMargins(16, 16, 16, 8);
    autoShow->setHorizontalSpacing(8);
    autoShow->addWidget(CheckBoxAutoShow, 0, 0);
    autoShow->addWidget(CheckBoxLoopShow, 0, 1);
    autoShow->addLayout(interval, 1, 0);
    autoShow->addWidget(CheckBoxRandomOrder, 1, 1);
    autoShow->addWidget(Label2, 2, 0, 1, 2);
    autoShow->setColumnStretch(0, 1);
    autoShow->setRowStretch(3, 1);
    auto* autoShowPage = new QVBoxLayout(TabSheetAutoShow);
    autoShowPage->setContentsMargins(8, 8, 8, 8);
    autoShowPage->addWidget(GroupBoxAutoShow);

    // What the program takes from the picture files themselves, laid out as the image settings.
    auto* pictures = new QVBoxLayout(TabSheetPictures);
    pictures->setContentsMargins(24, 24, 16, 16);
    pictures->setSpacing(14);
    for (QCheckBox* box : {CheckBoxAutoRotate, CheckBoxReadCameraData, CheckBoxFolderAllPictures})
        pictures->addWidget(box);
    pictures->addStretch(1);

    PageControl1->addTab(TabSheetAssociation, "Association");
    PageControl1->addTab(TabSheetMagnification, "Image settings");
    PageControl1->addTab(TabSheetAutoShow, "Automation");
    PageControl1->addTab(TabSheetPictures, "Pictures");
    CreatePresentingPage();
    PageControl1->setMinimumSize(361, 193);
    // Every page's tab stays in sight: the dialog grows to hold them rather than scrolling them.
    PageControl1->setUsesScrollButtons(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->setSpacing(23);
    for (QPushButton* button : {ButtonOK, ButtonCancel}) {
        button->setMinimumSize(73, 25);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(7);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFormOptions::BindControls()
{
    Bind(this, CheckBoxRegister, AssociateFileType);
#define GLIMORA_OPTIONS_BIND(kind, name, fallback, control) Bind(this, control, name);
    GLIMORA_SETTINGS(GLIMORA_OPTIONS_BIND)
#undef GLIMORA_OPTIONS_BIND
    connect(CheckBoxAutoShow, &QCheckBox::toggled, this, Guarded(this, &TFormOptions::CheckBoxAutoShowClick));
    SetDefaultButton(ButtonOK);
    connect(ButtonOK, &QPushButton::clicked, this, Guarded(this, &TFormOptions::ButtonOKClick));
    SetButtonResult(ButtonCancel, mrCancel);
}

void TFormOptions::FormShow()
{
    // The page is left as it was: the dialog opens where the user last closed it.
    Show(CheckBoxRegister, AssociateFileType);
#define GLIMORA_OPTIONS_SHOW(kind, name, fallback, control) Show(control, name);
    GLIMORA_SETTINGS(GLIMORA_OPTIONS_SHOW)
#undef GLIMORA_OPTIONS_SHOW
    EnableAutoShowControls(AutoShowEnable);
    adjustSize();
    CentreOnDesktop();
}

void TFormOptions::CheckBoxAutoShowClick()
{
    EnableAutoShowControls(CheckBoxAutoShow->isChecked());
}

void TFormOptions::EnableAutoShowControls(bool enabled)
{
    // Disabled controls keep their states; their values are still returned.
    for (QWidget* control :
         std::initializer_list<QWidget*>{CheckBoxLoopShow, SpinEditAutoTimerInterval, CheckBoxRandomOrder, Label3})
        control->setEnabled(enabled);
}

void TFormOptions::ButtonOKClick()
{
#define GLIMORA_OPTIONS_TAKE(kind, name, fallback, control) Take(control, name);
    GLIMORA_SETTINGS(GLIMORA_OPTIONS_TAKE)
#undef GLIMORA_OPTIONS_TAKE
    SetModalResult(mrOk);
}
