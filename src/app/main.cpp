// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainForm.h"
#include "app/Windows.h"
#include "platform/Application.h"
#include "platform/PictureMemory.h"
#include "settings/AboutForm.h"
#include "settings/JPEGImageProperties.h"
#include "settings/Options.h"
#include "show/DeleteOriginal.h"
#include "show/FullScreen.h"
#include "show/PresenterView.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"
#include "show/TestCard.h"

#include <QIcon>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    KeepPictureMemory();
    // The command line is the program's alone: Qt would take the options it knows (-reverse,
    // -style x, ...) out of it before we read it, though any second word starts the show. Qt gets
    // only the program's name and takes its own settings from the environment.
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int qtArgc = 1;
    TApplication app(qtArgc, argv);
    app.setOrganizationName("Orvessa");
    // Set before any window is made: the desktop matches windows to the installed entry by this
    // name, and the about box takes the icon when it is made.
    QGuiApplication::setDesktopFileName("com.orvessa.Glimora");
    QApplication::setWindowIcon(QIcon(":/icons/com.orvessa.Glimora.svg"));

    TFormMain formMain(arguments);
    TFormTestcard formTestcard;
    TFormFullScreenPreview formFullScreenPreview;
    TAboutBox1 aboutBox1;
    TFormOptions formOptions;
    TFormDeleteOriginal formDeleteOriginal;
    // Takes the screen's depth now: the depth a JPEG is decoded in is chosen as the program starts.
    TFormProperties formProperties;
    TFormRunSlideShow formRunSlideShow;
    TFormRunSlideShowPreview formRunSlideShowPreview;
    TFormPresenterView formPresenterView;
    formRunSlideShow.PresenterWindow = &formPresenterView;
    formMain.UseWindows({formTestcard, formFullScreenPreview, aboutBox1, formOptions, formDeleteOriginal,
                         formProperties, formRunSlideShow, formRunSlideShowPreview});

    QObject::connect(&formMain, &TForm::Closed, &app, &QApplication::quit);
    // The desktop's media controls may ask the program to quit: it ends as if its window closed.
    QObject::connect(&formRunSlideShow, &TFormRunSlideShow::QuitAsked, &formMain, &QWidget::close);
    formMain.show();
    return app.exec();
}
