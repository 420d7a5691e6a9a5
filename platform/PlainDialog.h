// PlainDialog: the base of the program's modal windows.
#pragma once

#include <QDialog>
#include <optional>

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

    /// Runs buildOnFirstShow() the first time anything needs its controls, or ahead of the first
    /// showing when the program has time to spare. Callable from const accessors: building once is
    /// not a change anyone outside the window can observe.
    void ensureBuilt() const;

protected:
    explicit PlainDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    /// Dresses the window as designed: its design name (the objectName), caption, frame, window font
    /// and, where it has one of its own, its background colour with black text.
    void dressAs(const QString& designName, const QString& caption, Qt::WindowFlags frame, const QFont& font,
                 std::optional<QColor> colour = std::nullopt);

    virtual void buildOnFirstShow() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    bool built_ = false;
};

} // namespace platform
