#include "core/Grading.h"
#include "core/ScoreText.h"
#include "core/tests/CoreTestSupport.h"

#include <QTest>

using namespace core;

Q_DECLARE_METATYPE(core::TestKind)

class GradingTest final : public QObject {
    Q_OBJECT

private slots:
    void gradeOf_bands_data();
    void gradeOf_bands();
    void degreeOf_eachGrade_data();
    void degreeOf_eachGrade();
    void gradeOf_everyScoreTheTestsProduce();
    void scoreText_isPlainDecimal();
};

void GradingTest::gradeOf_bands_data() {
    QTest::addColumn<core::TestKind>("kind");
    QTest::addColumn<QString>("score");
    QTest::addColumn<QString>("grade");
    const auto P = TestKind::Practicum;
    const auto M = TestKind::Monitoring;
    QTest::newRow("P empty") << P << QString() << u"2"_s;
    QTest::newRow("M empty") << M << QString() << u"2"_s;
    QTest::newRow("P 20") << P << u"20"_s << u"5"_s;
    QTest::newRow("M 22") << M << u"22"_s << u"5"_s;
    QTest::newRow("M 20") << M << u"20"_s << u"4"_s;
    QTest::newRow("P 16") << P << u"16"_s << u"4"_s;
    QTest::newRow("M 16") << M << u"16"_s << u"3"_s;
    QTest::newRow("P 19") << P << u"19"_s << u"4"_s;
    QTest::newRow("M 21") << M << u"21"_s << u"4"_s;
    QTest::newRow("M 18") << M << u"18"_s << u"4"_s;
    QTest::newRow("P 13") << P << u"13"_s << u"3"_s;
    QTest::newRow("P 12") << P << u"12"_s << u"2"_s;
    QTest::newRow("M 14") << M << u"14"_s << u"3"_s;
    QTest::newRow("M 13") << M << u"13"_s << u"2"_s;
    QTest::newRow("P 21 not in practicum lists") << P << u"21"_s << u"2"_s;
    QTest::newRow("P 22 not in practicum lists") << P << u"22"_s << u"2"_s;
    QTest::newRow("leading zero") << P << u"020"_s << u"2"_s;
    QTest::newRow("leading blank") << M << u" 22"_s << u"2"_s;
    QTest::newRow("trailing blank") << P << u"20 "_s << u"2"_s;
    QTest::newRow("plus sign") << M << u"+22"_s << u"2"_s;
    QTest::newRow("minus sign") << P << u"-16"_s << u"2"_s;
    QTest::newRow("full-width digits") << P << u"２０"_s << u"2"_s;
}

void GradingTest::gradeOf_bands() {
    QFETCH(core::TestKind, kind);
    QFETCH(QString, score);
    QFETCH(QString, grade);
    QCOMPARE(q(GradeText(GradeOf(kind, u16(score)))), grade);
}

void GradingTest::degreeOf_eachGrade_data() {
    QTest::addColumn<int>("grade");
    QTest::addColumn<QString>("degree");
    QTest::newRow("5") << int(u'5') << u"Магистр"_s;
    QTest::newRow("4") << int(u'4') << u"Бакалавр"_s;
    QTest::newRow("3") << int(u'3') << u"Студент"_s;
    QTest::newRow("2") << int(u'2') << u"нет степени"_s;
    QTest::newRow("other value") << int(u'7') << QString();
}

void GradingTest::degreeOf_eachGrade() {
    QFETCH(int, grade);
    QFETCH(QString, degree);
    QCOMPARE(q(DegreeOf(static_cast<Grade>(grade))), degree);
}

void GradingTest::gradeOf_everyScoreTheTestsProduce() {
    // The bands as number ranges, against every score each test can write.
    for (unsigned n = 0; n <= 20; ++n) {
        const char16_t expected = n == 20 ? u'5' : n >= 16 ? u'4' : n >= 13 ? u'3' : u'2';
        QCOMPARE(char16_t(GradeOf(TestKind::Practicum, ToScoreText(n))), expected);
    }
    for (unsigned n = 0; n <= 22; ++n) {
        const char16_t expected = n == 22 ? u'5' : n >= 18 ? u'4' : n >= 14 ? u'3' : u'2';
        QCOMPARE(char16_t(GradeOf(TestKind::Monitoring, ToScoreText(n))), expected);
    }
}

void GradingTest::scoreText_isPlainDecimal() {
    QCOMPARE(q(ToScoreText(0)), u"0"_s);
    QCOMPARE(q(ToScoreText(7)), u"7"_s);
    QCOMPARE(q(ToScoreText(22)), u"22"_s);
}

QTEST_GUILESS_MAIN(GradingTest)
#include "grading_test.moc"
