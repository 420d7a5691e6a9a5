// TForm1: the round key window with the ten station buttons, the progress label and the banner.
#pragma once

#include "Route.h"

#include <QWidget>

class TForm3;
class TForm4;
class TForm5;
class TForm6;

/// The activity windows the stations show; the shell builds them before the main window.
struct ActivityWindows {
    TForm3* Form3 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TForm6* Form6 = nullptr;
};

class TForm1 final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    explicit TForm1(ActivityWindows activities, QWidget* parent = nullptr);

    const core::StationRoute& route() const { return route_; }

private:
    ActivityWindows activities_;
    core::StationRoute route_;
};
