// TForm6: the control test, one long scrolling sheet of questions.
#pragma once

#include <QDialog>
#include <array>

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
    QLineEdit* Edit(int box) const { return edits_[static_cast<std::size_t>(box - 1)]; }
    /// The option RadioButtonN, 1 to 53.
    QRadioButton* RadioButton(int number) const { return radios_[static_cast<std::size_t>(number - 1)]; }
    QPushButton* Button1() const { return button1_; }
    QScrollArea* ScrollArea() const { return scroll_; }
    QFrame* Sheet() const { return sheet_; }

    /// The answers as the controls hold them now.
    core::MonitoringAnswers Answers() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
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
    std::array<QLineEdit*, core::MonitoringDigitBoxCount> edits_{};
    std::array<QRadioButton*, core::MonitoringOptionCount> radios_{};
    std::array<QWidget*, core::MonitoringGroupCount> groups_{}; // Panel3 to Panel23
};
