// TForm5: the practice test, twenty phrases each with a one-letter box in its gap.
#pragma once

#include "BuildOnce.h"
#include "Practicum.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm5 final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm5)

public:
    explicit TForm5(QWidget* parent = nullptr);

    QLabel* Label41 = nullptr; ///< the practice test's ScoreText, empty until recorded

    /// The letter box EditN, 1 to 20.
    QLineEdit* Edit(int box) const { ensureItems(); return edits_[static_cast<std::size_t>(box - 1)]; }
    /// The phrase label LabelN, 1 to 40: odd numbers before the gap, even numbers after it.
    QLabel* Label(int number) const { ensureItems(); return labels_[static_cast<std::size_t>(number - 1)]; }
    QPushButton* Button1() const { return button1_; }
    QLabel* Image1() const { ensureItems(); return image1_; }
    QFrame* Panel1() const { return panel1_; }
    QFrame* Panel2() const { ensureItems(); return panel2_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

public:
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    /// Builds the twenty rows and the rule chart the first time anything needs them (at the latest
    /// when the window is first shown), so creating the hidden window at start-up stays cheap.
    void ensureItems() const;
    void buildItems();
    void buildBar();

    void FormActivate();
    void EditKeyUp(int box);                        // Edit1KeyUp to Edit20KeyUp
    bool EditExit(int box, Qt::FocusReason reason); // Edit1Exit to Edit20Exit; true: the focus stays
    void Button1Click();
    int BoxOf(const QObject* object) const; // 1 to 20, or 0 for anything else

    QFrame* panel1_ = nullptr;
    QFrame* panel2_ = nullptr;
    QLabel* image1_ = nullptr;
    QPushButton* button1_ = nullptr;
    std::array<QLineEdit*, core::PracticumItemCount> edits_{};
    std::array<QLabel*, 2 * core::PracticumItemCount> labels_{};

    // Mechanics of the events, not state of the test (that lives in the controls).
    BuildOnce buildOnce_{[this] { buildItems(); }};
    bool activatePending_ = false;   // shown, FormActivate not yet run
    bool keepingFocus_ = false;      // busy putting the focus back into an empty box
    QPointer<QWidget> stoppedClick_; // the control whose click was stopped by an empty box
};
