// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.h"
#include "app/MainForm.h"
#include "app/Windows.h"
#include "dialogs/AboutForm.h"
#include "dialogs/JPEGImageProperties.h"
#include "dialogs/Options.h"
#include "platform/Application.h"
#include "platform/Paths.h"
#include "platform/PictureMemory.h"
#include "platform/VersionInfo.h"
#include "settings/StateFile.h"
#include "show/DeleteOriginal.h"
#include "show/FullScreen.h"
#include "show/PresenterView.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"
#include "show/TestCard.h"

#include <QIcon>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TProgramIdentity ThisProgram(const char* argv0)
{
    // The application object that would name our executable does not exist yet; the kernel does.
    const TVersionInfoResource info("/proc/self/exe");
    return {paths::ExtractFileName(argv0), info.ProductName().toStdString(), info.FileVersion().toStdString(),
            info.LegalCopyright().toStdString()};
}

}  // namespace

int main(int argc, char** argv)
{
    KeepPictureMemory();
    // The command line is the program's alone: Qt would take the options it knows (-reverse,
    // -style x, ...) out of it before we read it, though any second word starts the show. Qt gets
    // only the program's name and takes its own settings from the environment. It is read before
    // the application object exists, so --help and --version need no display.
    const TCommandLineOutcome commandLine =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), ThisProgram(argv[0]));
    std::fputs(commandLine.out.c_str(), stdout);
    std::fputs(commandLine.err.c_str(), stderr);
    if (!commandLine.start) return commandLine.exitStatus;
    // Before any window: a kiosk's script learns at once that the slide it asked for is not there.
    const std::string noStart = CheckShowStart(*commandLine.start, paths::ExtractFileName(argv[0]));
    if (!noStart.empty()) {
        std::fputs(noStart.c_str(), stderr);
        return 2;
    }
    int qtArgc = 1;
    TApplication app(qtArgc, argv);
    app.setOrganizationName("Orvessa");
    // Set before any window is made: the desktop matches windows to the installed entry by this
    // name, and the about box takes the icon when it is made.
    QGuiApplication::setDesktopFileName("com.orvessa.Glimora");
    QApplication::setWindowIcon(QIcon(":/icons/com.orvessa.Glimora.svg"));
    const std::string noScreen =
        CheckShowScreen(commandLine.start->show, ScreenNames(), paths::ExtractFileName(argv[0]));
    if (!noScreen.empty()) {
        std::fputs(noScreen.c_str(), stderr);
        return 2;
    }

    TStateFile state(statefile::DefaultPath());
    TFormMain formMain(commandLine.start->words);
    formMain.CommandLineShow = commandLine.start->show;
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

    formMain.UseState(state);
    QObject::connect(&formMain, &TForm::Closed, &app, &QApplication::quit);
    // The desktop's media controls may ask the program to quit: it ends as if its window closed.
    QObject::connect(&formRunSlideShow, &TFormRunSlideShow::QuitAsked, &formMain, &QWidget::close);
    formMain.show();
    return app.exec();
}
