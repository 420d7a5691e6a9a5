// The default error report: the box a load or save that failed shows, from the code that met the failure.
#pragma once

#include <QString>
#include <functional>

namespace platform {

/// The report's text for an error message: a full stop is appended when the message's last
/// character sorts above "." (so "Cannot open file RTF\punkt1.rtf" gains one, "Done." and "Why?" do not).
QString errorReportText(const QString& message);

/// Shows the default error report modally and returns once it is dismissed: a box with the error
/// icon, the application's title as caption, one button "OK" and errorReportText(message).
/// The caller goes on afterwards; nothing is thrown.
void showErrorReport(const QString& message);

/// Replaces the box with `reporter`, which gets the report text (tests record it instead of showing
/// a box). An empty function restores the box.
void setErrorReporter(std::function<void(const QString&)> reporter);

} // namespace platform
