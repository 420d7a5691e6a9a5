// The control test (TForm6): one long scrolling sheet of questions.
#pragma once

#include "core/Monitoring.h"
#include "platform/PlainDialog.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace activities {

class CourseRun;

/// The control test. Five digit boxes and 21 groups of options on a sheet that scrolls;
/// "Записать результат" scores the answers, records the score in the course run and closes. The
/// result label shows the run's monitoring score.
class ControlTestWindow final : public platform::PlainDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlTestWindow)

public:
    explicit ControlTestWindow(CourseRun& run, QWidget* parent = nullptr);
    ~ControlTestWindow() override;

    /// Shows the run's monitoring score: empty until recorded in this showing.
    QLabel* scoreLabel() const {
        ensureBuilt();
        return scoreLabel_;
    }
    /// The digit box 1 to 5.
    QLineEdit* digitBox(int box) const {
        ensureBuilt();
        return digitBoxes_[static_cast<std::size_t>(box - 1)];
    }
    /// The option 1 to 53, numbered as the sheet's RadioButtonN.
    QRadioButton* option(int number) const {
        ensureBuilt();
        return options_[static_cast<std::size_t>(number - 1)];
    }
    QPushButton* recordButton() const {
        ensureBuilt();
        return recordButton_;
    }
    QScrollArea* scrollArea() const { return scroll_; }
    QFrame* sheet() const {
        ensureBuilt();
        return sheet_;
    }

    /// The answers as the controls hold them now.
    core::MonitoringAnswers answers() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    /// The sheet's controls, built in steps: the bottom bar, the texts, the digit rows, each option
    /// group, and the keyboard order.
    std::vector<BuildStep> buildSteps() override;

private:
    void buildTexts();
    void buildDigitRows();
    void buildGroup(std::size_t g);
    void buildBottomBar();
    void buildTabOrder();

    void clearScore();
    void showScore();
    void digitTyped(int box);
    void recordResult();

    CourseRun& run_;
    QMetaObject::Connection focusFollower_;
    QScrollArea* scroll_ = nullptr;
    QFrame* sheet_ = nullptr;                                            // Panel2
    QPushButton* recordButton_ = nullptr;                                // Button1
    QLabel* scoreLabel_ = nullptr;                                       // Label114
    std::array<QLineEdit*, core::MonitoringDigitBoxCount> digitBoxes_{}; // Edit1 to Edit5
    std::array<QRadioButton*, core::MonitoringOptionCount> options_{};   // RadioButton1 to RadioButton53
    std::array<QWidget*, core::MonitoringGroupCount> groups_{};          // Panel3 to Panel23
};

} // namespace activities
