#include "activities/FindBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace activities {

namespace {

constexpr int FieldWidth = 240;
constexpr QSize ButtonSize{120, 25}; // the height of the button bar's buttons

} // namespace

FindBar::FindBar(QTextEdit& editor, QWidget* parent)
    : QFrame(parent)
    , editor_(editor) {
    setObjectName(u"FindBar"_s);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setFixedHeight(Height);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    auto* label = new QLabel(u"Найти:"_s, this);
    field_ = new QLineEdit(this);
    field_->setObjectName(u"FindField"_s);
    field_->setAccessibleName(u"Найти в разделе"_s);
    field_->setFixedWidth(FieldWidth);
    label->setBuddy(field_);
    nextButton_ = new QPushButton(u"Найти далее"_s, this);
    nextButton_->setObjectName(u"FindNextButton"_s);
    closeButton_ = new QPushButton(u"Закрыть поиск"_s, this);
    closeButton_->setObjectName(u"FindCloseButton"_s);
    for (QPushButton* button : {nextButton_, closeButton_}) {
        button->setFixedSize(ButtonSize);
        button->setAutoDefault(false);
    }
    note_ = new QLabel(this);
    note_->setObjectName(u"FindNote"_s);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    layout->setSpacing(8);
    layout->addWidget(label);
    layout->addWidget(field_);
    layout->addWidget(nextButton_);
    layout->addWidget(closeButton_);
    layout->addWidget(note_, 1);

    connect(field_, &QLineEdit::returnPressed, this, &FindBar::findNext);
    connect(field_, &QLineEdit::textEdited, this, [this] { setNote({}); });
    connect(nextButton_, &QPushButton::clicked, this, &FindBar::findNext);
    connect(closeButton_, &QPushButton::clicked, this, &FindBar::dismiss);
}

void FindBar::open() {
    const QTextCursor selection = editor_.textCursor();
    const QString selected = selection.selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator) &&
        !selected.contains(QChar::LineSeparator))
        field_->setText(selected);
    setNote({});
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

FindBar::Outcome FindBar::findNext() {
    const QString text = field_->text();
    if (text.isEmpty()) {
        setNote({});
        return Outcome::NothingToFind;
    }
    // Without FindCaseSensitively the document compares letters by their case folding.
    const QTextDocument* document = editor_.document();
    Outcome outcome = Outcome::Found;
    QTextCursor found = document->find(text, editor_.textCursor());
    if (found.isNull()) {
        found = document->find(text, 0);
        outcome = found.isNull() ? Outcome::NotFound : Outcome::FoundFromStart;
    }
    if (!found.isNull())
        editor_.setTextCursor(found); // selects it and scrolls it into view
    switch (outcome) {
    case Outcome::NotFound:
        setNote(u"Не найдено"_s);
        break;
    case Outcome::FoundFromStart:
        setNote(u"Поиск продолжен с начала раздела"_s);
        break;
    default:
        setNote({});
        break;
    }
    return outcome;
}

void FindBar::dismiss() {
    hide();
    editor_.setFocus(Qt::OtherFocusReason);
}

void FindBar::setNote(const QString& text) {
    note_->setText(text);
    // Read with the field, where the focus stays while searching.
    field_->setAccessibleDescription(text);
}

} // namespace activities
