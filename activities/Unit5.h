// TForm5: the practice test, twenty phrases each with a one-letter box in its gap.
#pragma once

#include <QDialog>

class QLabel;

class TForm5 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm5)

public:
    explicit TForm5(QWidget* parent = nullptr);

    QLabel* Label41 = nullptr; ///< the practice test's ScoreText, empty until recorded
};
