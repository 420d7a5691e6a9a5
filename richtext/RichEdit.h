// RichEdit: the editor control that loads and saves rich-text section files.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointer>
#include <QTextEdit>
#include <array>
#include <optional>

class QMenu;
class QPagedPaintDevice;
class QTextDocument;

namespace richtext {

/// A text editor that loads RTF files (falling back to plain cp1251 text) and saves them as RTF, with a
/// zoom of its view and a print of its document. Its context menu (right click, the menu key or
/// Shift+F10) holds the standard edit commands followed by the actions added to the control.
class RichEdit final : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RichEdit)

public:
    explicit RichEdit(QWidget* parent = nullptr);

    /// Plain-text mode: when on, files are loaded and saved as plain cp1251 text. Sections switch it off.
    void setPlainTextMode(bool on) { plainTextMode_ = on; }
    bool plainTextMode() const { return plainTextMode_; }

    /// What a load or save came to: nothing when it succeeded, otherwise the message for the error
    /// report. The caller shows it (platform::showErrorReport); nothing is thrown.
    using Failure = std::optional<QString>;

    /// Loads a section file, replacing the whole content. `path` is the path as written in the
    /// station table ("RTF\punkt1.rtf"), resolved against the working directory with the system's
    /// folder separator. Bytes that do not start with "{\rtf" (after blanks) are not rich text and
    /// are read again from the first byte as plain cp1251 text in the default font. Fails with
    /// "Cannot open file <path>" when the file cannot be opened for reading, and "Failed to Load
    /// Stream" when its bytes cannot be read (or exceed MaxFileSize); the content is then left as it
    /// was. A loaded file leaves the caret and the view at the start of its text, with no undo steps;
    /// when the control still shows the text read from these very bytes, in the same mode and
    /// unedited, that text is kept rather than read again.
    [[nodiscard]] Failure loadFromFile(const QString& path);
    /// Writes the whole content to `path` as one RTF document (plain cp1251 text in plain-text mode).
    /// The old file is replaced only once the new one is complete on disk; in a folder that takes no
    /// new file (so no temporary file either), a writable file is written over in place, and put back
    /// as it was when that fails. Fails with "Cannot create file <path>" when the file cannot be
    /// opened for writing (nothing is written), and "Failed to Save Stream" when the content cannot be
    /// delivered (the old file is kept; a file that did not exist is not left behind). The content of
    /// the control never changes.
    [[nodiscard]] Failure saveToFile(const QString& path);

    /// The view's zoom in percent; 100 shows the document at its own sizes. The zoom scales what the
    /// control shows (the text in points and in the default font, pictures, tables, list indents and
    /// tab stops; paragraph margins, and text given in pixels as pasted web pages have it, keep their
    /// size) and never the document: a save or a print is the same at every zoom. It stays as it is
    /// when another file is loaded.
    int zoom() const { return zoom_; }
    /// Sets the zoom, held within MinZoom..MaxZoom.
    void setZoom(int percent);
    /// Moves the zoom by `steps` of ZoomSteps, up when positive (Ctrl and the mouse wheel do this):
    /// to the next step above or below the zoom as it is, stopping at the ends.
    void stepZoom(int steps);
    static constexpr std::array<int, 12> ZoomSteps{50, 67, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
    static constexpr int MinZoom = ZoomSteps.front();
    static constexpr int MaxZoom = ZoomSteps.back();

    /// Prints the whole document as it is, at its own sizes whatever the view's zoom; text that names
    /// no size of its own prints in the control's font at the size it shows at 100 %. Page layout,
    /// range and copies are the device's (a QPrinter set up by its dialog).
    void print(QPagedPaintDevice* device) const;

    /// Files larger than this are refused with "Failed to Load Stream" (1 GiB).
    static constexpr qint64 MaxFileSize = qint64(1) << 30;
    /// A loaded file up to this size is remembered: loading it again while its bytes and the text
    /// are both unchanged keeps the text as it is (already laid out) instead of reading it anew.
    static constexpr qint64 RememberedFileSize = qint64(16) << 20;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The document last read from a file, the file's bytes, the document's revision then, and the mode.
    struct Loaded {
        QPointer<QTextDocument> document;
        QByteArray bytes;
        int revision = -1;
        bool plainTextMode = false;
    };

    void replaceDocument(QTextDocument* doc);
    /// Lays `doc` out at the view's zoom: through a paint device of the zoomed resolution, and with the
    /// default font, which is sized in pixels, given in points so that it follows that resolution.
    void applyZoom(QTextDocument* doc);
    /// Opens the context menu at `globalPos`; `position` (viewport coordinates) picks the link under it.
    void showContextMenu(const QPoint& position, const QPoint& globalPos);
    /// True when the control shows the text read from exactly `bytes` in the current mode, unedited.
    bool holdsUntouched(const QByteArray& bytes) const;

    bool plainTextMode_ = false;
    Loaded loaded_;
    int zoom_ = 100;
    int wheelRemainder_ = 0; // wheel turn not yet worth a zoom step (fine-grained wheels, touchpads)
    QImage zoomDevice_;      // the resolution a zoomed document is laid out at
    QPointer<QMenu> contextMenu_;
};

} // namespace richtext
