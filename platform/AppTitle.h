// The application's title, made from the executable's name.
#pragma once

#include <QString>

namespace platform {

/// The title for a program file path: the file name without folder and extension, every character
/// after the first in lower case ("/usr/bin/tarumina" gives "Tarumina").
QString titleFromExecutable(const QString& path);

/// The running program's title: titleFromExecutable of its own file.
QString applicationTitle();

} // namespace platform
