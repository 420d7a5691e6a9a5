// What a pupil does to a section file in the reader: open it, change one letter, save it. For checking
// what a save keeps of the files of the shared corpus and of the course.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rtfkinds {

/// The files a save is checked on, as paths: the documents of the shared corpus (its folders of real
/// files, other readers' test files and probes) and the course's sections in RTF/.
QStringList documentsToSave();

/// A short name for a file of documentsToSave(): its folder and name ("peers/x.rtf", "RTF/punkt1.rtf").
QString shortName(const QString& path);

/// What the save of one file gave.
struct PupilSave {
    QByteArray original;
    QByteArray saved;
    bool letterChanged = false; ///< false when the text holds no Latin or Cyrillic letter
    QString error;              ///< the error reported by the load or the save, if any
};

/// Loads `path` into the reader's editor, replaces the first Latin or Cyrillic letter of the text
/// with another letter of its alphabet and case (keeping its format), and saves it to `savePath`.
/// Needs an application object (the editor is a widget).
PupilSave saveAsPupil(const QString& path, const QString& savePath);

} // namespace rtfkinds
