// Application: the application object, whose notify() is the default error report of every event loop.
#pragma once

#include <QApplication>

namespace platform {

/// The report's text for an error message: a full stop is appended when the message's last
/// character sorts above "." (so "Cannot open file RTF\punkt1.rtf" gains one, "Done." and "Why?" do not).
QString errorReportText(const QString& message);

/// Shows the default error report: a modal box with the error icon, the application's title as
/// caption, one button "OK" and the report text.
void showErrorReport(const QString& message);

/// The program's QApplication. An exception thrown by an event handler, in the application's loop or
/// in any modal loop, ends that handler and is shown by showErrorReport; the loop goes on.
class Application final : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    /// Replaces the box shown for an error (tests record the text instead of showing a box).
    /// An empty function restores the box.
    static void setErrorReporter(std::function<void(const QString&)> reporter);
};

} // namespace platform
