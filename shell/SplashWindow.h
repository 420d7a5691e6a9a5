// The splash window (TForm7): the title picture and a progress bar that fills in 100 ticks.
#pragma once

#include "platform/PlainDialog.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace shell {

/// The splash, shown first at start-up. Its timer starts when it is created; the 100th tick closes it.
class SplashWindow final : public platform::PlainDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SplashWindow)

public:
    explicit SplashWindow(QWidget* parent = nullptr);

    QLabel* picture() const { return picture_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QTimer* timer() const { return timer_; }
    /// Ticks of the timer so far; never reset.
    int ticks() const { return ticks_; }
    /// Moves the count on, so that a test or a probe need not wait the whole three seconds.
    void skipToTick(int ticks) { ticks_ = ticks; }

    /// One splash step: the bar shows the ticks so far, and the 100th tick closes the window.
    void tick();

private:
    QLabel* picture_ = nullptr;           // Image1
    QProgressBar* progressBar_ = nullptr; // ProgressBar1
    QTimer* timer_ = nullptr;             // Timer1
    int ticks_ = 0;
};

} // namespace shell
