// TForm6: the control test, one long scrolling sheet of questions.
#pragma once

#include <QDialog>

class QLabel;

class TForm6 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm6)

public:
    explicit TForm6(QWidget* parent = nullptr);

    QLabel* Label114 = nullptr; ///< the control test's ScoreText, empty until recorded
};
