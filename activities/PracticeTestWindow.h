// The practice test (TForm5): twenty phrases, each with a one-letter box in its gap.
#pragma once

#include "core/Practicum.h"
#include "platform/PlainDialog.h"

#include <QPointer>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace activities {

class CourseRun;

/// The practice test. A letter typed into a box moves the focus on; an empty box keeps the focus
/// and says so; "Записать результат" scores the twenty letters, records the score in the course run
/// and closes. The result label shows the run's practicum score.
class PracticeTestWindow final : public platform::PlainDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PracticeTestWindow)

public:
    explicit PracticeTestWindow(CourseRun& run, QWidget* parent = nullptr);

    /// Shows the run's practicum score: empty until recorded in this showing.
    QLabel* scoreLabel() const {
        ensureBuilt();
        return scoreLabel_;
    }
    /// The letter box 1 to 20.
    QLineEdit* letterBox(int box) const {
        ensureBuilt();
        return letterBoxes_[static_cast<std::size_t>(box - 1)];
    }
    /// The phrase label 1 to 40: odd numbers before the gap, even numbers after it.
    QLabel* phraseLabel(int number) const {
        ensureBuilt();
        return phraseLabels_[static_cast<std::size_t>(number - 1)];
    }
    QPushButton* recordButton() const {
        ensureBuilt();
        return recordButton_;
    }
    QLabel* ruleChart() const {
        ensureBuilt();
        return ruleChart_;
    }
    QFrame* buttonBar() const { return buttonBar_; }
    QFrame* itemArea() const {
        ensureBuilt();
        return itemArea_;
    }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// The button bar, the twenty rows (a few in each step) and the rule chart.
    std::vector<BuildStep> buildSteps() override;

private:
    void buildBar();
    void buildRows(int first, int end); // rows first to end - 1, counted from 0
    void buildChart();

    void clearScore();
    void showScore();
    void letterTyped(int box);
    /// The focus leaving box `box`: true when the box is empty and takes the focus back.
    bool keepFocusInEmptyBox(int box, Qt::FocusReason reason);
    void recordResult();
    int boxOf(const QObject* object) const; // 1 to 20, or 0 for anything else

    CourseRun& run_;
    QFrame* buttonBar_ = nullptr;                                      // Panel1
    QFrame* itemArea_ = nullptr;                                       // Panel2
    QLabel* ruleChart_ = nullptr;                                      // Image1
    QPushButton* recordButton_ = nullptr;                              // Button1
    QLabel* scoreLabel_ = nullptr;                                     // Label41
    std::array<QLineEdit*, core::PracticumItemCount> letterBoxes_{};   // Edit1 to Edit20
    std::array<QLabel*, 2 * core::PracticumItemCount> phraseLabels_{}; // Label1 to Label40

    // Mechanics of the events, not state of the test (the answers live in the boxes, the score in the run).
    bool activatePending_ = false;   // shown, the score not yet cleared
    bool keepingFocus_ = false;      // busy putting the focus back into an empty box
    QPointer<QWidget> stoppedClick_; // the control whose click was stopped by an empty box
};

} // namespace activities
