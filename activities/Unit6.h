// TForm6: the control test, one long scrolling sheet of questions.
#pragma once

#include <QDialog>
#include <array>

#include "BuildOnce.h"
#include "Monitoring.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

class TForm6 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm6)

public:
    explicit TForm6(QWidget* parent = nullptr);
    ~TForm6() override;

    QLabel* Label114 = nullptr; ///< the control test's ScoreText, empty until recorded

    /// The digit box EditN, 1 to 5.
    QLineEdit* Edit(int box) const { ensureSheet(); return edits_[static_cast<std::size_t>(box - 1)]; }
    /// The option RadioButtonN, 1 to 53.
    QRadioButton* RadioButton(int number) const {
        ensureSheet();
        return radios_[static_cast<std::size_t>(number - 1)];
    }
    QPushButton* Button1() const { return button1_; }
    QScrollArea* ScrollArea() const { return scroll_; }
    QFrame* Sheet() const { ensureSheet(); return sheet_; }

    /// The answers as the controls hold them now.
    core::MonitoringAnswers Answers() const;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Builds the questions and options the first time anything needs them (at the latest when the
    /// window is first shown), so creating the hidden window at start-up stays cheap.
    void ensureSheet() const;
    void buildSheet();
    void buildBottomBar();
    void buildTabOrder();

    void FormActivate();
    void EditKeyUp(int box); // Edit1KeyUp to Edit5KeyUp
    void Button1Click();

    QMetaObject::Connection focusFollower_;
    QScrollArea* scroll_ = nullptr;
    QFrame* sheet_ = nullptr; // Panel2
    QPushButton* button1_ = nullptr;
    BuildOnce buildOnce_{[this] {
        buildSheet();
        buildTabOrder();
    }};
    std::array<QLineEdit*, core::MonitoringDigitBoxCount> edits_{};
    std::array<QRadioButton*, core::MonitoringOptionCount> radios_{};
    std::array<QWidget*, core::MonitoringGroupCount> groups_{}; // Panel3 to Panel23
};
