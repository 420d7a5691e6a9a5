// PlainDialog: the base of the program's modal windows.
#pragma once

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

/// A modal window as the program's windows are: centred on the screen each time it is shown, no
/// cancel button (Esc does nothing), Enter presses the focused push button. Controls that a window
/// builds in buildSteps() wait for the first showing, so that creating the hidden windows at
/// start-up stays cheap.
class PlainDialog : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlainDialog)

public:
    /// The ordinary resizable frame: title, system menu, minimise, maximise and close box.
    static constexpr Qt::WindowFlags ResizableFrame = Qt::Dialog | Qt::WindowTitleHint |
                                                      Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                                      Qt::WindowCloseButtonHint;

    void setVisible(bool visible) override;

    /// Runs every build step not run yet, the first time anything needs the controls. Callable from
    /// const accessors: building once is not a change anyone outside the window can observe.
    void ensureBuilt() const;
    /// Runs the next build step ahead of the first showing, for a program with a moment to spare.
    /// Returns true while steps remain.
    bool buildNextStep();

protected:
    explicit PlainDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    /// Dresses the window as designed: its design name (the objectName), caption, frame, window font
    /// and, where it has one of its own, its background colour with black text.
    void dressAs(const QString& designName, const QString& caption, Qt::WindowFlags frame, const QFont& font,
                 std::optional<QColor> colour = std::nullopt);

    using BuildStep = std::function<void()>;
    /// The controls that wait for the first showing, built by these steps in their order. A window
    /// with much to build cuts it into several steps of similar cost. A step builds with the members
    /// directly, never through an accessor that calls ensureBuilt().
    virtual std::vector<BuildStep> buildSteps() { return {}; }

    void keyPressEvent(QKeyEvent* event) override;

private:
    void takeBuildSteps();

    bool stepsTaken_ = false;
    std::deque<BuildStep> buildSteps_;
};

} // namespace platform
