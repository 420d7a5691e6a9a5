// The simple message dialog: the program's one informational message box.
#pragma once

#include <QString>

class QMessageBox;
class QWidget;

namespace platform {

/// Builds the simple message box: the application's title as caption, no icon, the text, and one
/// button "OK" that Enter and Esc press as well; centred on the screen. Exposed so tests can look at it.
QMessageBox* createMessageDialog(const QString& text, QWidget* parent = nullptr);

/// Shows the simple message box modally and returns once it is dismissed.
void showMessage(const QString& text, QWidget* parent = nullptr);

} // namespace platform
