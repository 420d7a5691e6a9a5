// The introduction window (TAboutBox): the welcome picture and one "OK" button.
#pragma once

#include "platform/PlainDialog.h"

class QLabel;
class QPushButton;

namespace shell {

/// The introduction, shown once at start-up; only "OK" (by click, Enter or Space) ends it.
class IntroductionWindow final : public platform::PlainDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IntroductionWindow)

public:
    explicit IntroductionWindow(QWidget* parent = nullptr);

    QLabel* picture() const { return picture_; }
    QPushButton* okButton() const { return okButton_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* picture_ = nullptr;      // Image1
    QPushButton* okButton_ = nullptr; // OKButton
};

} // namespace shell
