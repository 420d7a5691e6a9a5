// TForm4: the finish window with both scores, their grades and the degrees they award.
#pragma once

#include <QDialog>
#include <functional>

/// Where the finish window reads the two score texts: the test windows' result labels.
struct ScoreSources {
    std::function<QString()> Practicum;  ///< text of Label41 of the practice test window
    std::function<QString()> Monitoring; ///< text of Label114 of the control test window
};

class TForm4 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm4)

public:
    explicit TForm4(ScoreSources sources, QWidget* parent = nullptr);

private:
    ScoreSources sources_;
};
