// The program's entry: creates the windows in their start-up order and runs until the main window closes.
#include "Application.h"
#include "Fonts.h"
#include "Unit1.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"

#include <QGuiApplication>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    platform::Application app(argc, argv);
    platform::InstallFontSubstitutes();

    auto Form3 = std::make_unique<TForm3>();
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    auto Form4 = std::make_unique<TForm4>(ScoreSources{
        [&] { return Form5 ? QString() : QString(); },
        [&] { return Form6 ? QString() : QString(); }});
    Form5 = std::make_unique<TForm5>();
    Form6 = std::make_unique<TForm6>();

    TForm1 Form1(ActivityWindows{Form3.get(), Form4.get(), Form5.get(), Form6.get()});
    Form1.show();
    return app.exec();
}
