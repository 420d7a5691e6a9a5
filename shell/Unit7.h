// TForm7: the splash window with the title picture and a progress bar that fills in 100 ticks.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QTimer;

class TForm7 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm7)

public:
    explicit TForm7(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;

    /// Ticks of Timer1 so far; never reset.
    int SplashTicks = 0;

    /// One splash step: the bar shows the ticks so far, and the 100th tick closes the window.
    void Timer1Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
