// SectionFolder: the working directory of an installed program, a folder of the user's own that holds
// RTF/, so that "RTF\punktN.rtf" names a section the user may save.
#pragma once

#include <QString>

namespace shell {

// The folder of the shipped sections (it holds RTF/) when the program in `programFolder` is
// installed, found at the same place relative to the program as the install puts it; empty when
// the program runs from a build tree.
QString shippedSectionFolder(const QString& programFolder);

// The user's own folder: on Windows %APPDATA%\tarumina; elsewhere "tarumina" under $XDG_DATA_HOME,
// or under ~/.local/share when that variable is unset, empty or not an absolute path.
QString userSectionFolder();

// Makes <userFolder>/RTF hold every section of <shippedFolder>/RTF. A section already there is
// never overwritten, so the user's saved edits stay; a missing one (first start, or deleted by the
// user) is copied from the shipped folder. Returns an empty string when the folder is ready, or else
// the text of the error box: which folder could not be prepared and why.
QString prepareUserSectionFolder(const QString& shippedFolder, const QString& userFolder);

// At start-up, before any window: chooses the working directory.
// - The current directory holds RTF/, or the program is not installed: nothing changes, so the
//   program runs as started (from the source tree, or from any folder that holds RTF/).
// - The program's own folder holds RTF/ (a copy unpacked from the Windows zip, on a USB stick): that
//   folder is entered, wherever the program was started from.
// - Installed: the user's folder is prepared and entered.
// - Installed, but the user's folder cannot be prepared: the error box says which folder and why,
//   and the shipped folder is entered, whose sections can then be read but not saved.
// Returns the working directory the program runs in.
QString enterSectionFolder(const QString& programFolder, const QString& userFolder);

} // namespace shell
