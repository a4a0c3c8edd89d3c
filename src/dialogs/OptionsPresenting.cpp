// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

// The options dialog's "Presenting" page: where shows go, the presenter's view, remotes and fades.
#include "dialogs/Options.h"
#include "platform/SpinEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>

void TFormOptions::CreatePresentingPage()
{
    auto* page = new QGridLayout(TabSheetPresenting);
    page->setContentsMargins(16, 16, 16, 16);
    page->setHorizontalSpacing(8);
    page->setVerticalSpacing(12);
    page->addWidget(LabelShowScreen, 0, 0);
    page->addWidget(ComboBoxShowScreen, 0, 1, 1, 2);
    page->addWidget(CheckBoxPresenterView, 1, 0, 1, 3);
    page->addWidget(CheckBoxPageKeysStepOne, 2, 0, 1, 3);
    page->addWidget(LabelFade, 3, 0);
    page->addWidget(SpinEditFadeMilliseconds, 3, 1);
    page->addWidget(LabelFadeUnit, 3, 2);
    page->setColumnStretch(2, 1);
    page->setRowStretch(4, 1);
    LabelShowScreen->setBuddy(ComboBoxShowScreen);
    LabelFade->setBuddy(SpinEditFadeMilliseconds);
    SpinEditFadeMilliseconds->setMinimumWidth(60);
    SpinEditFadeMilliseconds->setSingleStep(100);
    PageControl1->addTab(TabSheetPresenting, "Presenting");
}
