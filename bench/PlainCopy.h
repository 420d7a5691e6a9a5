// PlainCopy: the yardstick for a window's cost: a plain QDialog with the same controls (class,
// place, font, palette, text, picture), taken from the built window and rebuilt without any of the
// window's own code.
#pragma once

#include "richtext/RtfReader.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>
#include <vector>

class PlainCopy final {
public:
    /// Takes the controls of `window` as they are now (build and lay it out first). A text edit is
    /// filled by reading `rtfFile` with the RTF reader each time the copy is built.
    explicit PlainCopy(const QWidget& window, QString rtfFile = {})
        : rtfFile_(std::move(rtfFile)) {
        root_ = take(window);
    }

    /// A new plain dialog with the controls, hidden.
    std::unique_ptr<QDialog> build() const {
        auto dialog = std::make_unique<QDialog>();
        dialog->setWindowTitle(root_.text);
        dialog->setFont(root_.font);
        dialog->setPalette(root_.palette);
        dialog->setAutoFillBackground(root_.autoFill);
        dialog->resize(root_.geometry.size());
        for (const Control& child : root_.children)
            make(child, dialog.get());
        return dialog;
    }

private:
    enum class Kind {
        Widget,
        Frame,
        Label,
        LineEdit,
        Radio,
        Check,
        Push,
        PlainText,
        RichText,
        Table,
        Scroll
    };

    struct Control {
        Kind kind = Kind::Widget;
        QRect geometry;
        QFont font;
        QPalette palette;
        bool autoFill = false;
        QString text;
        QPixmap pixmap;
        bool scaled = false;
        Qt::Alignment alignment;
        int frameStyle = 0;
        int maxLength = 0;
        int rows = 0;
        int columns = 0;
        std::vector<int> columnWidths;
        int rowHeight = 0;
        QStringList cells;
        std::vector<Control> children;
    };

    static Control take(const QWidget& widget) {
        Control c;
        c.geometry = widget.geometry();
        c.font = widget.font();
        c.palette = widget.palette();
        c.autoFill = widget.autoFillBackground();
        if (widget.isWindow())
            c.text = widget.windowTitle();
        if (const auto* frame = qobject_cast<const QFrame*>(&widget))
            c.frameStyle = frame->frameStyle();
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            c.kind = Kind::Label;
            c.text = label->text();
            c.pixmap = label->pixmap();
            c.scaled = label->hasScaledContents();
            c.alignment = label->alignment();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget)) {
            c.kind = Kind::LineEdit;
            c.text = edit->text();
            c.maxLength = edit->maxLength();
            c.alignment = edit->alignment();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
            c.kind = qobject_cast<const QRadioButton*>(button) ? Kind::Radio
                     : qobject_cast<const QCheckBox*>(button)  ? Kind::Check
                                                               : Kind::Push;
            c.text = button->text();
        } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(&widget)) {
            c.kind = Kind::PlainText;
            c.text = memo->toPlainText();
        } else if (qobject_cast<const QTextEdit*>(&widget)) {
            c.kind = Kind::RichText;
        } else if (const auto* grid = qobject_cast<const QTableWidget*>(&widget)) {
            c.kind = Kind::Table;
            c.rows = grid->rowCount();
            c.columns = grid->columnCount();
            for (int column = 0; column < c.columns; ++column)
                c.columnWidths.push_back(grid->columnWidth(column));
            c.rowHeight = grid->verticalHeader()->defaultSectionSize();
            for (int row = 0; row < c.rows; ++row)
                for (int column = 0; column < c.columns; ++column)
                    c.cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        } else if (const auto* scroll = qobject_cast<const QScrollArea*>(&widget)) {
            c.kind = Kind::Scroll;
            if (scroll->widget())
                c.children.push_back(take(*scroll->widget()));
        } else {
            c.kind = qobject_cast<const QFrame*>(&widget) ? Kind::Frame : Kind::Widget;
        }
        if (c.kind == Kind::Widget || c.kind == Kind::Frame || widget.isWindow()) {
            for (const QObject* object : widget.children()) {
                const auto* child = qobject_cast<const QWidget*>(object);
                if (child && !child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide))
                    c.children.push_back(take(*child));
            }
        }
        return c;
    }

    void make(const Control& c, QWidget* parent) const {
        QWidget* widget = nullptr;
        switch (c.kind) {
        case Kind::Widget:
            widget = new QWidget(parent);
            break;
        case Kind::Frame: {
            auto* frame = new QFrame(parent);
            frame->setFrameStyle(c.frameStyle);
            widget = frame;
            break;
        }
        case Kind::Label: {
            auto* label = new QLabel(c.text, parent);
            if (!c.pixmap.isNull())
                label->setPixmap(c.pixmap);
            label->setScaledContents(c.scaled);
            label->setAlignment(c.alignment);
            widget = label;
            break;
        }
        case Kind::LineEdit: {
            auto* edit = new QLineEdit(c.text, parent);
            edit->setMaxLength(c.maxLength);
            edit->setAlignment(c.alignment);
            widget = edit;
            break;
        }
        case Kind::Radio:
            widget = new QRadioButton(c.text, parent);
            break;
        case Kind::Check:
            widget = new QCheckBox(c.text, parent);
            break;
        case Kind::Push:
            widget = new QPushButton(c.text, parent);
            break;
        case Kind::PlainText:
            widget = new QPlainTextEdit(c.text, parent);
            break;
        case Kind::RichText: {
            auto* edit = new QTextEdit(parent);
            QFile file(rtfFile_);
            if (file.open(QIODevice::ReadOnly)) {
                auto* document = new QTextDocument(edit);
                document->setDefaultFont(c.font);
                richtext::RtfReader::read(QByteArrayView(file.readAll()), document);
                edit->setDocument(document);
            }
            widget = edit;
            break;
        }
        case Kind::Table: {
            auto* grid = new QTableWidget(c.rows, c.columns, parent);
            grid->horizontalHeader()->hide();
            grid->verticalHeader()->hide();
            grid->verticalHeader()->setDefaultSectionSize(c.rowHeight);
            for (int column = 0; column < c.columns; ++column)
                grid->setColumnWidth(column, c.columnWidths[std::size_t(column)]);
            for (int i = 0; i < c.cells.size(); ++i)
                grid->setItem(i / c.columns, i % c.columns, new QTableWidgetItem(c.cells[i]));
            widget = grid;
            break;
        }
        case Kind::Scroll: {
            auto* scroll = new QScrollArea(parent);
            if (!c.children.empty()) {
                auto* sheet = new QWidget;
                const Control& content = c.children.front();
                sheet->resize(content.geometry.size());
                sheet->setPalette(content.palette);
                sheet->setAutoFillBackground(content.autoFill);
                for (const Control& child : content.children)
                    make(child, sheet);
                scroll->setWidget(sheet);
            }
            widget = scroll;
            break;
        }
        }
        widget->setGeometry(c.geometry);
        widget->setFont(c.font);
        widget->setPalette(c.palette);
        widget->setAutoFillBackground(c.autoFill);
        if (c.kind == Kind::Widget || c.kind == Kind::Frame)
            for (const Control& child : c.children)
                make(child, widget);
    }

    QString rtfFile_;
    Control root_;
};
