#include "activities/FinishWindow.h"

#include "activities/CourseRun.h"
#include "core/Grading.h"
#include "platform/CoreText.h"
#include "platform/CourseColors.h"
#include "platform/Fonts.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <array>

using namespace Qt::StringLiterals;

namespace activities {

namespace {

using platform::Face;
using platform::fromCore;
using platform::namedFont;
namespace colors = platform::colors;

constexpr QSize ClientSize(588, 369);

constexpr int Columns = 4;
constexpr int Rows = 3;
constexpr std::array<int, Columns> ColumnWidths{119, 95, 92, 207};
constexpr int RowHeight = 24;

// The memo's five lines, exactly: lines 1 and 4 end in a blank, line 3 is empty.
constexpr std::array<std::u16string_view, 5> MemoLines{
    u"Бакалавр (франц. baccalaureus) - первая ученая степень, получаемая лицом ",
    u"после сдачи экзаменов за первую (базовую) ступень высшего образования.",
    u"",
    u"Магистр (лат. magister - наставник) - в некоторых странах ученая степень, ",
    u"средняя между бакалавром и доктором наук.",
};

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                  const QColor& colour) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

FinishWindow::FinishWindow(const CourseRun& run, QWidget* parent)
    : PlainDialog(parent)
    , run_(run) {
    // A dialog border: fixed size, a title bar with the close box only.
    dressAs(u"Form4"_s, u"ФИНИШ (оценка, баллы)"_s,
            Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                Qt::WindowCloseButtonHint,
            namedFont(Face::MsSansSerif, 11), colors::Green);
    setFixedSize(ClientSize);
}

// The labels, the grid and the memo, built when the window is first needed, so that creating the
// hidden window at start-up loads none of their fonts.
std::vector<platform::PlainDialog::BuildStep> FinishWindow::buildSteps() {
    return {[this] { buildLabels(); }, [this] { buildGrid(); }, [this] { buildMemo(); }};
}

void FinishWindow::buildLabels() {
    headline_ = makeLabel(this, u"Label1"_s, u"Ключевое слово отгадано !!!"_s,
                          namedFont(Face::BookmanOldStyle, 21, true, true), colors::Blue);
    headline_->move(96, 24);
    headline_->adjustSize();

    keyWord_ = makeLabel(this, u"Label2"_s, u"ОРФОГРАФИЯ !!!"_s, namedFont(Face::MsSansSerif, 24, true, true),
                         colors::Fuchsia);
    keyWord_->setGeometry(96, 64, 329, 29);
    keyWord_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    gradesCaption_ = makeLabel(this, u"Label3"_s, u"Оценки"_s, namedFont(Face::MsSansSerif, 19, false, true),
                               colors::Yellow);
    gradesCaption_->setGeometry(224, 120, 79, 24);
    gradesCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FinishWindow::buildMemo() {
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(u"Memo1"_s);
    memo_->setAccessibleName(u"Учёные степени"_s);
    memo_->setGeometry(24, 264, 529, 81);
    memo_->setFont(namedFont(Face::MsSansSerif, 13));
    memo_->setFrameShape(QFrame::NoFrame);
    memo_->setReadOnly(true);
    memo_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo_->setFocusPolicy(Qt::StrongFocus);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->document()->setDocumentMargin(2);
    QPalette memoPalette = memo_->palette();
    memoPalette.setColor(QPalette::Base, colors::Green);
    memoPalette.setColor(QPalette::Text, Qt::black);
    memo_->setPalette(memoPalette);
    QStringList lines;
    for (std::u16string_view line : MemoLines)
        lines << fromCore(line);
    memo_->setPlainText(lines.join(u'\n'));
}

void FinishWindow::buildGrid() {
    grid_ = new QTableWidget(Rows, Columns, this);
    grid_->setObjectName(u"StringGrid1"_s);
    grid_->setGeometry(24, 152, 529, 89);
    grid_->setFont(namedFont(Face::MsSansSerif, 13, true));
    // The first row and column are cells of the grid itself, not header sections, so that cell
    // (0, 0) exists and stays empty.
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setMinimumSectionSize(1);
    grid_->verticalHeader()->setMinimumSectionSize(1);
    for (int column = 0; column < Columns; ++column)
        grid_->setColumnWidth(column, ColumnWidths[static_cast<std::size_t>(column)]);
    grid_->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->setShowGrid(true);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setWordWrap(false);
    grid_->setTabKeyNavigation(false); // Tab goes on to the memo, not from cell to cell
    grid_->setAccessibleName(u"Оценки"_s);

    // Grid lines in grey, as on a string grid; the style draws them a shade darker than the
    // grid's window colour, which would otherwise be the window's green.
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
    QPalette gridPalette = grid_->palette();
    gridPalette.setColor(QPalette::Window, buttonFace);
    grid_->setPalette(gridPalette);

    const QBrush fixedFace(buttonFace);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            auto* item = new QTableWidgetItem;
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            if (row == 0 || column == 0)
                item->setBackground(fixedFace);
            grid_->setItem(row, column, item);
        }
    }
    grid_->setCurrentCell(1, 1); // the first cell that is not fixed, as a string grid starts
}

QString FinishWindow::cell(int column, int row) const {
    ensureBuilt();
    const QTableWidgetItem* item = grid_->item(row, column);
    return item ? item->text() : QString();
}

void FinishWindow::setCell(int column, int row, const QString& text) {
    grid_->item(row, column)->setText(text);
}

void FinishWindow::showEvent(QShowEvent* event) {
    // Filled before the first paint as well, in case the activation comes late.
    fillGrades();
    PlainDialog::showEvent(event);
}

bool FinishWindow::event(QEvent* event) {
    const bool result = PlainDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        fillGrades();
    return result;
}

void FinishWindow::fillGrades() {
    // 1. The header cells; cell (0, 0) is never written.
    setCell(0, 1, u"Практикум"_s);
    setCell(0, 2, u"Мониторинг"_s);
    setCell(1, 0, u"Баллы"_s);
    setCell(2, 0, u"Оценка"_s);
    setCell(3, 0, u"Присужденная степень"_s);

    // 2, 3. The two scores, as the test windows recorded them in the run.
    const core::ScoreText& practicum = run_.score(core::TestKind::Practicum);
    const core::ScoreText& monitoring = run_.score(core::TestKind::Monitoring);
    setCell(1, 1, fromCore(practicum));
    setCell(1, 2, fromCore(monitoring));

    // 4, 5. Their grades and the degrees the grades award.
    const core::Grade practicumGrade = core::GradeOf(core::TestKind::Practicum, practicum);
    const core::Grade monitoringGrade = core::GradeOf(core::TestKind::Monitoring, monitoring);
    setCell(2, 1, QString::fromStdU16String(core::GradeText(practicumGrade)));
    setCell(2, 2, QString::fromStdU16String(core::GradeText(monitoringGrade)));
    setCell(3, 1, fromCore(core::DegreeOf(practicumGrade)));
    setCell(3, 2, fromCore(core::DegreeOf(monitoringGrade)));
}

} // namespace activities
