#include "richtext/tests/PupilSave.h"

#include "richtext/RichEdit.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace rtfkinds {

namespace {

// The corpus's folders of documents. Not adversarial/ (hostile input rather than documents) nor
// expected/ and the text exports, which are not RTF.
constexpr const char16_t* DocumentFolders[] = {u"peers", u"real", u"probes"};

QString corpus() {
    return QStringLiteral(TARUMINA_SHARED_DIR "/rtf-corpus/");
}

// Another letter of the same alphabet and case.
QChar otherLetter(QChar c) {
    const bool upper = c.isUpper();
    const QChar first = c.unicode() >= 0x0400 ? (upper ? u'А' : u'а') : (upper ? u'A' : u'a');
    return c == first ? QChar(first.unicode() + 1) : first;
}

} // namespace

QStringList documentsToSave() {
    QStringList paths;
    for (const char16_t* folder : DocumentFolders) {
        const QDir dir(corpus() + QString::fromUtf16(folder));
        // Name filters ignore case: the peers' one file named *.RTF is taken too.
        for (const QString& name : dir.entryList({u"*.rtf"_s}, QDir::Files, QDir::Name))
            paths << dir.filePath(name);
    }
    const QDir sections(QStringLiteral(TARUMINA_SOURCE_DIR "/RTF"));
    for (const QString& name : sections.entryList({u"punkt*.rtf"_s}, QDir::Files, QDir::Name))
        paths << sections.filePath(name);
    return paths;
}

QString shortName(const QString& path) {
    const QStringList parts = QDir::cleanPath(path).split(u'/');
    return parts.mid(parts.size() - 2).join(u'/');
}

PupilSave saveAsPupil(const QString& path, const QString& savePath) {
    PupilSave result;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        result.original = file.readAll();
    richtext::RichEdit edit;
    edit.setPlainTextMode(false);
    if (const richtext::RichEdit::Failure failure = edit.loadFromFile(path)) {
        result.error = *failure;
        return result;
    }
    QTextCursor letter = edit.document()->find(QRegularExpression(u"[A-Za-z\\x{0400}-\\x{04FF}]"_s));
    if (!letter.isNull()) {
        // With the letter selected, the cursor's format is the letter's: the new one takes it.
        letter.insertText(QString(otherLetter(letter.selectedText().front())));
        result.letterChanged = true;
    }
    if (const richtext::RichEdit::Failure failure = edit.saveToFile(savePath)) {
        result.error = *failure;
        return result;
    }
    QFile saved(savePath);
    if (saved.open(QIODevice::ReadOnly))
        result.saved = saved.readAll();
    return result;
}

} // namespace rtfkinds
