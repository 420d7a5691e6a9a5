#include "richtext/RichEditAccessible.h"

#include "richtext/RichEdit.h"

#include <QAccessibleWidget>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <algorithm>

namespace richtext {

namespace {

class RichEditAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit RichEditAccessible(RichEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !edit()->isReadOnly();
        state.readOnly = edit()->isReadOnly();
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value)
            return text(0, characterCount());
        return QAccessibleWidget::text(kind);
    }

    // The text interface, in document positions.
    int characterCount() const override { return std::max(0, document()->characterCount() - 1); }

    QString text(int startOffset, int endOffset) const override {
        const int start = clamp(startOffset);
        const int end = std::max(start, clamp(endOffset));
        QString text;
        text.reserve(end - start);
        for (int position = start; position < end; ++position)
            text += readableCharacter(position);
        return text;
    }

    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(clamp(position));
        edit()->setTextCursor(cursor);
    }

    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = edit()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor(document());
        cursor.setPosition(clamp(startOffset));
        cursor.setPosition(clamp(endOffset), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }

    QRect characterRect(int offset) const override {
        QTextCursor cursor(document());
        cursor.setPosition(clamp(offset));
        QRect rect = edit()->cursorRect(cursor);
        const QChar c = document()->characterAt(cursor.position());
        rect.setWidth(std::max(1, edit()->fontMetrics().horizontalAdvance(c)));
        return QRect(edit()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
    }

    int offsetAtPoint(const QPoint& point) const override {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(local))
            return -1;
        return edit()->cursorForPosition(local).position();
    }

    void scrollToSubstring(int startIndex, int endIndex) override {
        QTextCursor cursor(document());
        cursor.setPosition(clamp(startIndex));
        const QRect first = edit()->cursorRect(cursor);
        cursor.setPosition(clamp(endIndex));
        const QRect last = edit()->cursorRect(cursor);
        QScrollBar* bar = edit()->verticalScrollBar();
        const int height = edit()->viewport()->height();
        if (first.top() < 0 || last.bottom() > height)
            bar->setValue(bar->value() + first.top() -
                          std::max(0, (height - (last.bottom() - first.top())) / 2));
    }

    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = clamp(offset);
        return {};
    }

private:
    RichEdit* edit() const { return static_cast<RichEdit*>(widget()); }
    QTextDocument* document() const { return edit()->document(); }
    int clamp(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // The character at `position` as a reader should hear it: the document's private frame marks
    // become a tab before a cell that is not first in its row and a line end elsewhere.
    QChar readableCharacter(int position) const {
        const QChar c = document()->characterAt(position);
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            return u'\n';
        case 0xfdd0: { // QTextBeginningOfFrame: a table, or a cell of it, starts after it
            QTextCursor cursor(document());
            cursor.setPosition(std::min(position + 1, characterCount()));
            if (const QTextTable* table = cursor.currentTable()) {
                const QTextTableCell cell = table->cellAt(position + 1);
                if (cell.isValid() && cell.column() > 0)
                    return u'\t';
            }
            return u'\n';
        }
        case 0xfdd1: // QTextEndOfFrame
            return u'\n';
        default:
            return c;
        }
    }
};

QAccessibleInterface* richEditFactory(const QString& className, QObject* object) {
    if (className == QLatin1StringView(RichEdit::staticMetaObject.className()))
        if (auto* edit = qobject_cast<RichEdit*>(object))
            return new RichEditAccessible(edit);
    return nullptr;
}

} // namespace

void installRichEditAccessibility() {
    static const bool installed = (QAccessible::installFactory(richEditFactory), true);
    Q_UNUSED(installed);
}

} // namespace richtext
