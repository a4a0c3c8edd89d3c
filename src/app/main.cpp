#include "app/Forms.h"
#include "app/MainForm.h"
#include "platform/Application.h"
#include "platform/PictureMemory.h"
#include "show/FullScreen.h"
#include "show/RunSlidePreview.h"
#include "show/RunSlideShow.h"

#include <memory>

int main(int argc, char** argv)
{
    KeepPictureMemory();
    TApplication app(argc, argv);
    app.setOrganizationName("Orvessa");

    std::vector<std::string> arguments(argv + 1, argv + argc);
    auto formMain = std::make_unique<TFormMain>(arguments);
    Forms.FormMain = formMain.get();
    auto formFullScreenPreview = std::make_unique<TFormFullScreenPreview>();
    Forms.FormFullScreenPreview = formFullScreenPreview.get();
    auto formRunSlideShow = std::make_unique<TFormRunSlideShow>();
    Forms.FormRunSlideShow = formRunSlideShow.get();
    auto formRunSlideShowPreview = std::make_unique<TFormRunSlideShowPreview>();
    Forms.FormRunSlideShowPreview = formRunSlideShowPreview.get();

    QObject::connect(formMain.get(), &TForm::Closed, &app, &QApplication::quit);
    formMain->show();
    const int result = app.exec();
    Forms = TForms();
    return result;
}
