// TForm4: the finish window with both scores, their grades and the degrees they award.
#pragma once

#include "BuildOnce.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QTableWidget;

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

    QLabel* Label1() const { ensureControls(); return label1_; }
    QLabel* Label2() const { ensureControls(); return label2_; }
    QLabel* Label3() const { ensureControls(); return label3_; }
    QTableWidget* StringGrid1() const { ensureControls(); return grid_; }
    QPlainTextEdit* Memo1() const { ensureControls(); return memo_; }

    /// The text of the grid cell at `column`, `row`, as a string grid names its cells.
    QString Cell(int column, int row) const;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ensureControls() const;
    void buildControls();
    void buildGrid();
    void FormActivate();
    void SetCell(int column, int row, const QString& text);

    ScoreSources sources_;
    BuildOnce buildOnce_{[this] { buildControls(); }};
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLabel* label3_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
};
