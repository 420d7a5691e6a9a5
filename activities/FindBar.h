// FindBar: the section reader's find strip, a field with "Найти далее" and "Закрыть поиск".
#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace activities {

/// A strip in the look of the reader's button bar that finds text in an editor: after the caret,
/// going on from the start of the text once the end is reached; letters are compared without regard
/// to case, Cyrillic ones too, and "ё" and "е" stay two letters, as written. Enter in the field and
/// "Найти далее" find the next place and select it in the editor; a note beside the buttons says
/// when the search went on from the start or found nothing.
class FindBar final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FindBar)

public:
    explicit FindBar(QTextEdit& editor, QWidget* parent = nullptr);

    static constexpr int Height = 33;

    enum class Outcome { Found, FoundFromStart, NotFound, NothingToFind };

    /// Shows the bar with the focus in its field and the field's text selected. A selection in the
    /// editor that lies within one paragraph becomes the text to find.
    void open();
    /// Finds the field's text after the editor's caret (after its selection, so that the next call
    /// moves on), else from the start of the text, and selects it in the editor.
    Outcome findNext();
    /// Hides the bar and gives the focus back to the editor, with the place found still selected.
    void dismiss();

    QLineEdit* field() const { return field_; }
    QPushButton* nextButton() const { return nextButton_; }   ///< "Найти далее"
    QPushButton* closeButton() const { return closeButton_; } ///< "Закрыть поиск"
    QLabel* note() const { return note_; }

private:
    void setNote(const QString& text);

    QTextEdit& editor_;
    QLineEdit* field_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QLabel* note_ = nullptr;
};

} // namespace activities
