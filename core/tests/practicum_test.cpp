/*
 * Checks the twenty-box practicum scoring and its item table with Qt Test. Answers are written as
 * one '|'-separated string, which score() turns into PracticumAnswers and scores. letters() and
 * withBox() build such strings from the item table, so most data rows start from the all-right
 * answers and change one box. The expected scores show what counts: either case of the expected
 * letter counts, while a Latin look-alike, ё, a blank, an added blank or a doubled letter does
 * not.
 */
#include "core/Practicum.h"
#include "core/tests/CoreTestSupport.h"

#include <QTest>

using namespace core;

namespace {

// Twenty answers from a compact notation: one string with the twenty box texts separated by '|'.
QString score(const QString& boxes) {
    const QStringList texts = boxes.split(u'|');
    Q_ASSERT(texts.size() == PracticumItemCount);
    std::array<std::u16string, PracticumItemCount> owned;
    PracticumAnswers answers;
    for (int i = 0; i < PracticumItemCount; ++i) {
        // owned holds the converted texts in this scope while answers is filled from them and
        // scored.
        owned[std::size_t(i)] = u16(texts[i]);
        answers[std::size_t(i)] = owned[std::size_t(i)];
    }
    return q(PracticumScore(answers));
}

QString letters(bool capitals) {
    QStringList texts;
    for (const PracticumItem& item : PracticumItems)
        texts << q(capitals ? item.Capital : item.Letter);
    return texts.join(u'|');
}

QString withBox(const QString& boxes, int box, const QString& text) {
    QStringList texts = boxes.split(u'|');
    // Boxes are numbered from 1, as on the form, so box 1 is index 0.
    texts[box - 1] = text;
    return texts.join(u'|');
}

} // namespace

class PracticumTest final : public QObject {
    Q_OBJECT

private slots:
    void score_countsExactLettersOnly_data();
    void score_countsExactLettersOnly();
    void itemTable_isConsistent();
};

void PracticumTest::score_countsExactLettersOnly_data() {
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("expected");
    const QString right = letters(false);
    // Nineteen separators split into twenty empty boxes.
    const QString empty = QString(19, u'|');
    QTest::newRow("all empty") << empty << u"0"_s;
    QTest::newRow("all small letters") << right << u"20"_s;
    QTest::newRow("all capitals") << letters(true) << u"20"_s;
    QStringList mixed = right.split(u'|');
    // Uppercases boxes 1, 3, …, 19, ten in all, so both cases appear in one answer.
    for (int i = 0; i < 20; i += 2)
        mixed[i] = mixed[i].toUpper();
    QTest::newRow("mixed case") << mixed.join(u'|') << u"20"_s;
    QStringList firstTen = right.split(u'|').mid(0, 10);
    // Ten texts joined carry nine separators; ten more make nineteen, so boxes 11 to 20 are empty.
    QTest::newRow("first ten only") << (firstTen.join(u'|') + QString(10, u'|')) << u"10"_s;
    QTest::newRow("o where a is expected") << withBox(right, 1, u"о"_s) << u"19"_s;
    QTest::newRow("Latin a in box 1") << withBox(right, 1, u"a"_s) << u"19"_s;
    QTest::newRow("Latin o in box 3") << withBox(right, 3, u"o"_s) << u"19"_s;
    QTest::newRow("Latin e in box 12") << withBox(right, 12, u"e"_s) << u"19"_s;
    QTest::newRow("yo in box 14") << withBox(right, 14, u"ё"_s) << u"19"_s;
    QTest::newRow("capital yo in box 19") << withBox(right, 19, u"Ё"_s) << u"19"_s;
    QTest::newRow("blank in box 5") << withBox(right, 5, u" "_s) << u"19"_s;
    QTest::newRow("letter with blank") << withBox(right, 6, u"о "_s) << u"19"_s;
    QTest::newRow("two letters") << withBox(right, 7, u"оо"_s) << u"19"_s;
    QString seven = empty;
    for (int box : {1, 3, 5, 11, 13, 17, 20})
        seven = withBox(seven, box, q(PracticumItems[std::size_t(box - 1)].Letter));
    // The score is compared as text, so seven right answers must read "7" and not "07".
    QTest::newRow("seven right, no leading zero") << seven << u"7"_s;
}

void PracticumTest::score_countsExactLettersOnly() {
    QFETCH(QString, boxes);
    QFETCH(QString, expected);
    QCOMPARE(score(boxes), expected);
}

void PracticumTest::itemTable_isConsistent() {
    for (const PracticumItem& item : PracticumItems) {
        QVERIFY(q(item.LeftText).startsWith(QString::number(item.Number) + u". "_s));
        QCOMPARE(q(item.Letter).toUpper(), q(item.Capital));
        // Boxes 1 to 10 expect а or о, boxes 11 to 20 expect и or е.
        const QString expected = item.Number <= 10 ? u"ао"_s : u"ие"_s;
        QVERIFY(expected.contains(q(item.Letter)));
    }
}

QTEST_GUILESS_MAIN(PracticumTest)
#include "practicum_test.moc"
