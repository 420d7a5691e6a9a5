// RichEdit: the editor control that loads and saves rich-text section files.
#pragma once

#include <QTextEdit>

namespace richtext {

/// A text editor that loads RTF files (falling back to plain cp1251 text) and saves them as RTF.
class RichEdit final : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichEdit)

public:
    explicit RichEdit(QWidget* parent = nullptr);

    /// Plain-text mode: when on, files are loaded and saved as plain text. Sections switch it off.
    void setPlainTextMode(bool on) { plainTextMode_ = on; }
    bool plainTextMode() const { return plainTextMode_; }

    /// Loads a section file, replacing the whole content. `path` is the path as written in the
    /// station table ("RTF\punkt1.rtf"), resolved against the working directory. Throws platform::Error.
    void loadFromFile(const QString& path);
    /// Writes the whole content to `path` as one RTF document. Throws platform::Error.
    void saveToFile(const QString& path);

private:
    bool plainTextMode_ = false;
};

} // namespace richtext
