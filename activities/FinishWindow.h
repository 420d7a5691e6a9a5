// The finish window (TForm4): both scores, their grades and the degrees they award.
#pragma once

#include "platform/PlainDialog.h"

class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace activities {

class CourseRun;

/// The finish window. Each time it is shown or activated it reads both scores from the course run
/// and fills its grid with them, their grades and the degrees.
class FinishWindow final : public platform::PlainDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FinishWindow)

public:
    explicit FinishWindow(const CourseRun& run, QWidget* parent = nullptr);

    QLabel* headlineLabel() const {
        ensureBuilt();
        return headline_;
    } ///< "Ключевое слово отгадано !!!"
    QLabel* keyWordLabel() const {
        ensureBuilt();
        return keyWord_;
    } ///< "ОРФОГРАФИЯ !!!"
    QLabel* gradesCaption() const {
        ensureBuilt();
        return gradesCaption_;
    } ///< "Оценки"
    QTableWidget* gradeGrid() const {
        ensureBuilt();
        return grid_;
    }
    QPlainTextEdit* degreesMemo() const {
        ensureBuilt();
        return memo_;
    }

    /// The text of the grid cell at `column`, `row`, as a string grid names its cells.
    QString cell(int column, int row) const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// The three labels, the grid and the memo, one step each.
    std::vector<BuildStep> buildSteps() override;

private:
    void buildLabels();
    void buildGrid();
    void buildMemo();
    void fillGrades();
    void setCell(int column, int row, const QString& text);

    const CourseRun& run_;
    QLabel* headline_ = nullptr;      // Label1
    QLabel* keyWord_ = nullptr;       // Label2
    QLabel* gradesCaption_ = nullptr; // Label3
    QTableWidget* grid_ = nullptr;    // StringGrid1
    QPlainTextEdit* memo_ = nullptr;  // Memo1
};

} // namespace activities
