// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogs/ScreenBox.h"
#include "platform/Form.h"
#include "settings/Settings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TSpinEdit;

// The options dialog: edits the values its caller copies into the public fields before showing
// it, and leaves them there for the caller to take when it closes with OK. Only the interval is
// taken from its field at OK; every check box writes its field as it changes.
class TFormOptions : public TForm {
    Q_OBJECT
public:
    explicit TFormOptions(QWidget* parent = nullptr);

    // The kinds of field and control that edit each kind of setting.
    using FieldOfBoolean = bool;
    using FieldOfInteger = int;
    using FieldOfScreen = TScreenChoice;
    using ControlOfBoolean = QCheckBox;
    using ControlOfInteger = TSpinEdit;
    using ControlOfScreen = QComboBox;

    // The fields: whether ".glm" files are to be associated, and one per setting.
    bool AssociateFileType = false;
#define GLIMORA_OPTIONS_FIELD(kind, name, fallback, control) FieldOf##kind name = fallback;
    GLIMORA_SETTINGS(GLIMORA_OPTIONS_FIELD)
#undef GLIMORA_OPTIONS_FIELD

    // Components, named as in the window's design.
    QTabWidget* PageControl1;
    QWidget* TabSheetAssociation;
    QWidget* TabSheetMagnification;
    QWidget* TabSheetAutoShow;
    QWidget* TabSheetPictures;
    QWidget* TabSheetPresenting;
    QGroupBox* GroupBoxRegExtn;
    QCheckBox* CheckBoxRegister;
    QLabel* Label1;
    QGroupBox* GroupBoxAutoShow;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* LabelShowScreen;
    QLabel* LabelFade;
    QLabel* LabelFadeUnit;
#define GLIMORA_OPTIONS_CONTROL(kind, name, fallback, control) ControlOf##kind* control;
    GLIMORA_SETTINGS(GLIMORA_OPTIONS_CONTROL)
#undef GLIMORA_OPTIONS_CONTROL
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

    // Handlers.
    void FormShow() override;
    void CheckBoxAutoShowClick();
    void ButtonOKClick();

private:
    void CreatePages();
    void CreatePresentingPage();  // OptionsPresenting.cpp
    void BindControls();
    // The controls that only mean something in an automatic show.
    void EnableAutoShowControls(bool enabled);
};
