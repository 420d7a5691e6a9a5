// The commands of the text fields' standard context menus, in Russian.
#pragma once

namespace platform {

/// Puts the commands of the standard context menus of text fields and editors (undo, cut, copy,
/// paste, delete, select all) into Russian, the language of every other text of the program. Only
/// those menu texts are translated: Qt's other texts, such as the "OK" of the error report, stay as
/// they are. Installs once per application; later calls do nothing.
void installRussianEditMenus();

} // namespace platform
