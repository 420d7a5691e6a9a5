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

    /// Decodes the welcome picture into the window. Called by the start-up right before the first
    /// showing, outside any event handler: a damaged picture throws platform::Error, which the
    /// program's entry reports. Creating the window decodes nothing.
    void loadPicture();

private:
    QLabel* picture_ = nullptr;       // Image1
    QPushButton* okButton_ = nullptr; // OKButton
};

} // namespace shell
