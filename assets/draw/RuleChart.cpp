// The practice test's rule chart: a flow chart of the rules for unstressed vowels in word roots,
// drawn black on white and stored as a 722 x 900 bitmap of 1 bit per pixel.
//
// The window shows it squeezed into 561 x 624 (78 % across, 69 % down), so the text is large, the
// lines are 2 px, and the text is rendered without antialiasing before the picture is reduced to
// black and white, which keeps the letters clean.
#include "assets/draw/Drawing.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace draw {

namespace {

constexpr int kWidth = 722;
constexpr int kHeight = 900;
constexpr qreal kLine = 2;    // width of frames, connectors and arrows
constexpr int kTextSize = 19; // body text, in pixels
constexpr int kLineStep = 22; // distance between the baselines of body text
constexpr int kHeadSize = 20; // captions of the boxes

QString family() {
    // Liberation Sans Narrow comes with fonts-liberation, which the project installs; narrow letters
    // look ordinary again once the window has squeezed the chart more in height than in width.
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {u"Liberation Sans Narrow"_s, u"Liberation Sans"_s}) {
        if (families.contains(family))
            return family;
    }
    return u"Sans Serif"_s;
}

QFont chartFont(int pixelSize, bool bold = false) {
    QFont font(family());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

/// The source marks a stressed vowel with an apostrophe after it; it becomes the combining acute
/// accent (U+0301) that Russian teaching texts put over the vowel. A dash never starts a line: the
/// blank before it does not break.
QString typeset(QString text) {
    text.replace(QLatin1Char('\''), QChar(0x0301));
    text.replace(u" \u2014"_s, u"\u00A0\u2014"_s);
    return text;
}

/// A block of rich text (a small subset of HTML: <b>, <i>, <br>) laid out to a width.
class Text {
public:
    Text(const QString& html, qreal width, int pixelSize = kTextSize, Qt::Alignment align = Qt::AlignLeft) {
        doc_.setDocumentMargin(0);
        doc_.setDefaultFont(chartFont(pixelSize));
        QTextOption option(align);
        option.setWrapMode(QTextOption::WordWrap);
        doc_.setDefaultTextOption(option);
        doc_.setDefaultStyleSheet(u"p { margin: 0; }"_s);
        doc_.setHtml(typeset(html));
        // One fixed line step, so that lines with accents are not taller than the others.
        QTextCursor all(&doc_);
        all.select(QTextCursor::Document);
        QTextBlockFormat step;
        step.setLineHeight(kLineStep, QTextBlockFormat::FixedHeight);
        all.mergeBlockFormat(step);
        doc_.setTextWidth(width);
    }

    qreal height() const { return doc_.size().height(); }

    void draw(QPainter& painter, QPointF topLeft) {
        painter.save();
        painter.translate(topLeft);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc_.documentLayout()->draw(&painter, context);
        painter.restore();
    }

private:
    QTextDocument doc_;
};

void drawFrame(QPainter& painter, const QRectF& box, bool thick = false) {
    painter.setPen(QPen(Qt::black, thick ? 2 * kLine : kLine, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    const qreal inset = painter.pen().widthF() / 2;
    painter.drawRect(box.adjusted(inset, inset, -inset, -inset));
}

/// A frame with a black caption band; returns the area under the band.
QRectF captionBox(QPainter& painter, const QRectF& box, const QString& caption, qreal bandHeight) {
    painter.fillRect(QRectF(box.left(), box.top(), box.width(), bandHeight), Qt::black);
    painter.setPen(Qt::white);
    painter.setFont(chartFont(kHeadSize, true));
    painter.drawText(QRectF(box.left() + 4, box.top(), box.width() - 8, bandHeight), Qt::AlignCenter,
                     caption);
    drawFrame(painter, box);
    return QRectF(box.left(), box.top() + bandHeight, box.width(), box.height() - bandHeight);
}

void drawRule(QPainter& painter, QPointF from, QPointF to) {
    painter.setPen(QPen(Qt::black, kLine, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawLine(from, to);
}

/// A connector from `from` to `to` ending in a filled arrow head that touches `to`.
void arrow(QPainter& painter, QPointF from, QPointF to) {
    const QLineF line(from, to);
    const qreal head = 11;
    const QLineF unit = line.unitVector();
    const QPointF back(unit.dx() * head, unit.dy() * head);
    const QPointF side(-unit.dy() * head * 0.45, unit.dx() * head * 0.45);
    drawRule(painter, from, to - back);
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(to - back + side);
    tip.lineTo(to - back - side);
    tip.closeSubpath();
    painter.fillPath(tip, Qt::black);
}

// ---- the content ----------------------------------------------------------------------------
// Stress is marked with an apostrophe after the vowel (see Typeset). Examples avoid the exact
// words of the practice test where they can, but every one of its twenty words falls under one
// of the branches: verifiable (долина, умолять, соединение, закрепить, честолюбивые, затрещали,
// перепилить), by stress (несгораемый; пловец as an exception), by the consonant (предлагать,
// заросли, скакать), by the suffix -а- (касательная, протирать, зажигать, сдирать, замереть;
// сочетание as an exception), by meaning (непромокаемый, разровнять).

const char16_t* const kTitle = u"БЕЗУДАРНЫЕ ГЛАСНЫЕ В КОРНЕ СЛОВА";

const char16_t* const kVerifiable = u"Подбери проверочное слово, где гласная под ударением:<br>"
                                    u"гора' — го'ры, моря'к — мо'ре,<br>"
                                    u"лесно'й — ле'с, сады' — са'д<br>"
                                    u"<b>Не путай:</b> умоля'ть (мо'лит) — умаля'ть (ма'лый)";

const char16_t* const kUnverifiable = u"Проверить ударением нельзя — запомни или посмотри в словаре:<br>"
                                      u"соба'ка, коро'ва, молоко', берёза, карти'на, огуре'ц, хорошо'";

const char16_t* const kAlternating = u"Пишется по правилу. Смотри, от чего зависит выбор:";

const char16_t* const kByStress =
    u"<b>гар — гор, зар — зор, клан — клон, твар — твор, плав</b><br>"
    u"Без ударения <b>о</b>: загоре'лый, наклони'ть, твори'ть<br>"
    u"Без ударения <b>а</b>: заря', зарни'ца, поплаво'к<br>"
    u"Под ударением — как слышим: зага'р, за'рево, зо'рька, покло'н, тва'рь<br>"
    u"<b>Исключения:</b> вы'гарки, и'згарь, при'гарь, зорева'ть, у'тварь, плове'ц, пловчи'ха, плыву'н";

const char16_t* const kByConsonant =
    u"<b>лаг — лож</b>: перед <b>г</b> — а, перед <b>ж</b> — о: прилага'ть — приложи'ть "
    u"(искл.: по'лог)<br>"
    u"<b>раст, ращ — рос</b>: перед <b>ст</b>, <b>щ</b> — а, иначе — о: расти', вы'ращенный, "
    u"вы'рос<br>"
    u"<b>Исключения:</b> росто'к, ростовщи'к, Росто'в, Ростисла'в, о'трасль<br>"
    u"<b>скак — скоч</b>: перед <b>к</b> — а, перед <b>ч</b> — о: подскака'ть — вскочи'ть "
    u"(искл.: скачо'к, скачу')";

const char16_t* const kBySuffix =
    u"<b>бир — бер, пир — пер, тир — тер, мир — мер, дир — дер, жиг — жег, стил — стел, "
    u"блист — блест, чит — чет</b><br>"
    u"Есть суффикс <b>-а-</b> — пиши <b>и</b>: собира'ть, вытира'ть, умира'ть, выжига'ть<br>"
    u"Нет суффикса <b>-а-</b> — пиши <b>е</b>: соберу', вы'тереть, умере'ть, вы'жечь<br>"
    u"<b>кас — кос</b>: есть <b>-а-</b> — а (каса'ться), нет — о (косну'ться)<br>"
    u"<b>Исключения:</b> сочета'ть, сочета'ние, чета'";

const char16_t* const kByMeaning = u"<b>мак</b> — «опускать в жидкость»: мака'ть, обмакну'ть<br>"
                                   u"<b>мок</b> — «пропускать жидкость»: промока'ть, вымока'ть<br>"
                                   u"<b>равн</b> — «равный, одинаковый»: сравни'ть, уравне'ние<br>"
                                   u"<b>ровн</b> — «ровный, гладкий»: вы'ровнять, подровня'ть<br>"
                                   u"<b>Исключения:</b> ро'вня, рове'сник, у'ровень, по'ровну; равни'на";

QString html(const char16_t* text) {
    return QString::fromUtf16(text);
}

} // namespace

QImage ruleChartPicture() {
    QImage canvas(kWidth, kHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    constexpr qreal margin = 6;

    // Title.
    const QRectF title(120, margin, kWidth - 240, 44);
    drawFrame(painter, title, true);
    painter.setPen(Qt::black);
    painter.setFont(chartFont(21, true));
    painter.drawText(title, Qt::AlignCenter, html(kTitle));

    // The three kinds of unstressed vowels, the alternating ones in the middle above the rules.
    const qreal kindsTop = 84;
    const qreal kindsHeight = 50;
    const qreal columnWidth = 230;
    const QRectF verifiable(margin, kindsTop, columnWidth, kindsHeight);
    const QRectF alternating((kWidth - columnWidth) / 2, kindsTop, columnWidth, kindsHeight);
    const QRectF unverifiable(kWidth - margin - columnWidth, kindsTop, columnWidth, kindsHeight);
    const qreal fork = title.bottom() + 16;
    drawRule(painter, {title.center().x(), title.bottom()}, {title.center().x(), fork});
    drawRule(painter, {verifiable.center().x(), fork}, {unverifiable.center().x(), fork});
    for (const QRectF* kind : {&verifiable, &alternating, &unverifiable})
        arrow(painter, {kind->center().x(), fork}, {kind->center().x(), kind->top()});

    painter.setFont(chartFont(kHeadSize, true));
    painter.setPen(Qt::black);
    drawFrame(painter, verifiable);
    painter.drawText(verifiable, Qt::AlignCenter, u"ПРОВЕРЯЕМЫЕ\nударением"_s);
    drawFrame(painter, alternating, true);
    painter.drawText(alternating, Qt::AlignCenter, u"ЧЕРЕДУЮЩИЕСЯ"_s);
    drawFrame(painter, unverifiable);
    painter.drawText(unverifiable, Qt::AlignCenter, u"НЕПРОВЕРЯЕМЫЕ\n(словарные слова)"_s);

    const qreal notesTop = kindsTop + kindsHeight + 8;
    Text verifiableNote(html(kVerifiable), columnWidth);
    Text unverifiableNote(html(kUnverifiable), columnWidth);
    Text alternatingNote(html(kAlternating), columnWidth - 20, kTextSize, Qt::AlignHCenter);
    verifiableNote.draw(painter, {verifiable.left() + 2, notesTop});
    unverifiableNote.draw(painter, {unverifiable.left() + 2, notesTop});
    alternatingNote.draw(painter, {alternating.left() + 10, notesTop});
    const qreal notesBottom =
        notesTop + std::max({verifiableNote.height(), unverifiableNote.height(), alternatingNote.height()});

    // The four rules of the alternating roots, two by two either side of a trunk line that comes
    // down from the alternating box; each row is as tall as its fuller box, and what is left over
    // is shared out between the two rows.
    const qreal gap = 24;
    const qreal ruleWidth = (kWidth - 2 * margin - gap) / 2;
    const qreal trunkX = kWidth / 2.0;
    const qreal band = 30;
    const qreal padding = 6;
    struct Rule {
        const char16_t* caption;
        const char16_t* text;
    };
    const Rule rules[] = {
        {u"1. ОТ УДАРЕНИЯ", kByStress},
        {u"2. ОТ ПОСЛЕДУЮЩЕЙ СОГЛАСНОЙ", kByConsonant},
        {u"3. ОТ СУФФИКСА -А-", kBySuffix},
        {u"4. ОТ ЗНАЧЕНИЯ КОРНЯ", kByMeaning},
    };
    std::vector<std::unique_ptr<Text>> texts;
    for (const Rule& rule : rules)
        texts.push_back(std::make_unique<Text>(html(rule.text), ruleWidth - 2 * padding));
    const qreal rulesTop = notesBottom + 22;
    const qreal rowGap = 14;
    qreal rowHeight[2];
    for (int row = 0; row < 2; ++row)
        rowHeight[row] =
            band + 2 * padding + std::max(texts[2 * row]->height(), texts[2 * row + 1]->height());
    const qreal slack = (kHeight - margin - rulesTop - rowGap - rowHeight[0] - rowHeight[1]) / 2;
    if (slack < 0)
        qWarning("draw_assets: the rule chart's text is %g px too tall", -2 * slack);
    const qreal rowTop[] = {rulesTop, rulesTop + rowHeight[0] + slack + rowGap};

    drawRule(painter, {trunkX, notesBottom + 6}, {trunkX, rowTop[1] + band / 2});
    for (int i = 0; i < 4; ++i) {
        const int row = i / 2;
        const bool left = i % 2 == 0;
        const QRectF box(left ? margin : trunkX + gap / 2, rowTop[row], ruleWidth, rowHeight[row] + slack);
        const QRectF inside = captionBox(painter, box, html(rules[i].caption), band);
        const qreal y = box.top() + band / 2;
        arrow(painter, {trunkX, y}, {left ? box.right() : box.left(), y});
        texts[i]->draw(painter, inside.topLeft() + QPointF(padding, padding));
    }
    painter.end();
    return canvas.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

} // namespace draw
