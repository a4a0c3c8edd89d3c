#include "app/MainForm.h"
#include "app/Windows.h"
#include "platform/Application.h"
#include "platform/PictureMemory.h"
#include "show/FullScreen.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"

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

    TFormMain formMain(arguments);
    TFormFullScreenPreview formFullScreenPreview;
    TFormRunSlideShow formRunSlideShow;
    TFormRunSlideShowPreview formRunSlideShowPreview;
    formMain.UseWindows({formFullScreenPreview, formRunSlideShow, formRunSlideShowPreview});

    QObject::connect(&formMain, &TForm::Closed, &app, &QApplication::quit);
    formMain.show();
    return app.exec();
}
