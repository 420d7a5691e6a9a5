// PlainDialog: the base of the program's modal windows.
#pragma once

#include <QDialog>

namespace platform {

/// A modal window as the program's windows are: centred on the screen each time it is shown, no
/// cancel button (Esc does nothing), Enter presses the focused push button. Controls that a window
/// builds in buildOnFirstShow() wait for the first showing, so that creating the hidden windows at
/// start-up stays cheap.
class PlainDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainDialog)

public:
    /// The ordinary resizable frame: title, system menu, minimise, maximise and close box.
    static constexpr Qt::WindowFlags ResizableFrame = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                      Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;

    void setVisible(bool visible) override;

protected:
    explicit PlainDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    /// Runs buildOnFirstShow() the first time anything needs its controls. Callable from const
    /// accessors: building once is not a change anyone outside the window can observe.
    void ensureBuilt() const;
    virtual void buildOnFirstShow() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    bool built_ = false;
};

} // namespace platform
