#include "Startup.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <memory>

namespace shell {

namespace {

template <typename Window>
Window* announce(Window* window, const StartupObserver& observer) {
    if (observer.created)
        observer.created(window);
    return window;
}

void centre(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
}

void showModal(QDialog* window, const StartupObserver& observer) {
    centre(window);
    if (observer.aboutToShowModal)
        observer.aboutToShowModal(window);
    window->exec();
}

} // namespace

int RunProgram(const StartupObserver& observer) {
    // The shell owns every window; the names are those the windows are known by.
    std::unique_ptr<TAboutBox> AboutBox(announce(new TAboutBox, observer));
    std::unique_ptr<TForm3> Form3(announce(new TForm3, observer));
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    // The finish window is built before the two test windows, so it gets readers of their result
    // labels rather than the labels themselves.
    std::unique_ptr<TForm4> Form4(announce(new TForm4(ScoreSources{
                                                           [&Form5] { return Form5 ? Form5->Label41->text() : QString(); },
                                                           [&Form6] { return Form6 ? Form6->Label114->text() : QString(); },
                                                       }),
                                           observer));
    Form5.reset(announce(new TForm5, observer));
    Form6.reset(announce(new TForm6, observer));
    std::unique_ptr<TForm7> Form7(announce(new TForm7, observer));

    showModal(Form7.get(), observer);
    Form7.reset();
    showModal(AboutBox.get(), observer);
    AboutBox.reset();

    std::unique_ptr<TForm1> Form1(announce(new TForm1(ActivityWindows{Form3.get(), Form4.get(), Form5.get(), Form6.get()}), observer));
    Form1->show();
    QApplication::exec();
    Form1.reset();
    return 0;
}

} // namespace shell
