/*
 * Checks the ten-station route with Qt Test: the two marquee texts, the station table, and how
 * StationRoute moves as stations are completed. A route starts with every station enabled and no
 * marquee. Start leaves station 1 alone enabled, with numbered captions and the start marquee.
 * Each CompleteStation(k) then shows station k's letter as its caption, takes k's progress text
 * and enables only k + 1, until station 10 closes the route with the final marquee; numbers
 * outside 1 to 10 change nothing.
 */
#include "core/Route.h"
#include "core/tests/CoreTestSupport.h"

#include <QTest>

using namespace core;

class RouteTest final : public QObject {
    Q_OBJECT

private slots:
    void marqueeTexts_haveExactLengthsAndBlanks_data();
    void marqueeTexts_haveExactLengthsAndBlanks();
    void stationTable_lettersAndProgress_data();
    void stationTable_lettersAndProgress();
    void start_enablesStationOneOnly();
    void enableOnlyStation_outOfRangeChangesNothing_data();
    void enableOnlyStation_outOfRangeChangesNothing();
    void walk_revealsLettersAndClosesAfterTen();
    void completeWithoutOpening_keepsRouteWhereItWas();
};

void RouteTest::marqueeTexts_haveExactLengthsAndBlanks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("blanks");
    QTest::addColumn<QString>("message");
    QTest::newRow("start") << q(StartMarqueeText()) << 271 << 209
                           << u"ПРОЙДИТЕ ПО КНОПКАМ, УКАЗАННЫМ НА КЛЮЧЕ, И ОТГАДАЙТЕ СЛОВО !!!"_s;
    QTest::newRow("final") << q(FinalMarqueeText()) << 268 << 210
                           << u"ПОЗДРАВЛЯЕМ ВАС С ПОБЕДОЙ!!! ВЫ УГАДАЛИ КЛЮЧЕВОЕ СЛОВО !!!"_s;
}

void RouteTest::marqueeTexts_haveExactLengthsAndBlanks() {
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, blanks);
    QFETCH(QString, message);
    QCOMPARE(text.size(), length);
    // The first blanks characters must all be spaces, and the rest must be exactly the message.
    QCOMPARE(text.left(blanks), QString(blanks, u' '));
    QCOMPARE(text.mid(blanks), message);
}

void RouteTest::stationTable_lettersAndProgress_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("progress");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("title");
    const char16_t* letters[] = {u"О", u"Р", u"Ф", u"О", u"Г", u"Р", u"А", u"Ф", u"И", u"Я"};
    // Each progress text is the key word's first k letters followed by an ellipsis, except station
    // 10, which shows the whole word.
    const char16_t* progress[] = {u"О...",         u"ОР...",     u"ОРФ...",     u"ОРФО...",
                                  u"ОРФОГ...",     u"ОРФОГР...", u"ОРФОГРА...", u"ОРФОГРАФ...",
                                  u"ОРФОГРАФИ...", u"ОРФОГРАФИЯ"};
    const char16_t* hints[] = {u"Экскурс",           u"Тезаурус",
                               u"Интенция",          u"\"Звуковой\" - дискурс",
                               u"Веселые переменки", u"Литература",
                               u"Творческий проект", u"Практикум",
                               u"Мониторинг",        u"Финиш (оценка, баллы)"};
    // The reader's captions, exactly: straight quotes in 2, "ё" in 5, two exclamation marks in 6.
    const char16_t* titles[] = {u"Экскурс (из истории русской фонетики)",
                                u"Тезаурус (\"замечательный\" словарик)",
                                u"Интенция",
                                u"Звуковой дискурс",
                                u"Весёлые переменки (материалы для занимательного повторения)",
                                u"Прочтите! Это интересно!",
                                u"Творческий проект",
                                u"",
                                u"",
                                u""};
    // One row per station, 1 to 10; the arrays are indexed from 0, hence k - 1.
    for (int k = 1; k <= 10; ++k)
        QTest::addRow("station %d", k)
            << k << QString::fromUtf16(letters[k - 1]) << QString::fromUtf16(progress[k - 1])
            << QString::fromUtf16(hints[k - 1]) << QString::fromUtf16(titles[k - 1]);
}

void RouteTest::stationTable_lettersAndProgress() {
    QFETCH(int, number);
    QFETCH(QString, letter);
    QFETCH(QString, progress);
    QFETCH(QString, hint);
    QFETCH(QString, title);
    const Station& station = StationAt(number);
    QCOMPARE(int(station.Number), number);
    QCOMPARE(q(station.Letter), letter);
    QCOMPARE(q(station.ProgressText), progress);
    QCOMPARE(q(station.Hint), hint);
    QCOMPARE(q(station.SectionTitle), title);
    // The station's letter must also be the key word's character at number - 1, so the table and
    // KeyWord cannot drift apart.
    QCOMPARE(q(station.Letter), q(KeyWord.substr(std::size_t(number - 1), 1)));
    // Stations 1 to 7 are sections, each with an RTF file named after its number, such as
    // RTF\punkt3.rtf; stations 8 to 10 are not sections and have no file.
    QCOMPARE(station.Kind == StationKind::Section, number <= 7);
    QCOMPARE(q(station.SectionFile), number <= 7 ? u"RTF\\punkt%1.rtf"_s.arg(number) : QString());
}

void RouteTest::start_enablesStationOneOnly() {
    StationRoute route;
    for (int k = 1; k <= 10; ++k)
        QVERIFY(route.IsEnabled(k)); // the designed state, before the route starts
    QVERIFY(route.MarqueeText().empty());
    route.Start();
    for (int k = 1; k <= 10; ++k) {
        // After Start only station 1 can be pressed, and every caption still shows its number.
        QCOMPARE(route.IsEnabled(k), k == 1);
        QCOMPARE(q(route.Caption(k)), QString::number(k));
    }
    // With no station completed, the progress shows only the ellipsis.
    QCOMPARE(q(route.ProgressText()), u"..."_s);
    QCOMPARE(route.MarqueeText(), StartMarqueeText());
    QVERIFY(!route.IsClosed());
}

void RouteTest::enableOnlyStation_outOfRangeChangesNothing_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("enabled"); // the one enabled station afterwards, starting at station 4
    QTest::newRow("0") << 0 << 4;
    QTest::newRow("11") << 11 << 4;
    QTest::newRow("255") << 255 << 4;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("10") << 10 << 10;
}

void RouteTest::enableOnlyStation_outOfRangeChangesNothing() {
    QFETCH(int, k);
    QFETCH(int, enabled);
    StationRoute route;
    route.Start();
    route.EnableOnlyStation(4);
    // 0, 11 and 255 lie outside 1 to 10 and must leave station 4 enabled, while 1 and 10 move the
    // single enabled station there.
    route.EnableOnlyStation(static_cast<std::uint8_t>(k));
    for (int i = 1; i <= 10; ++i)
        QCOMPARE(route.IsEnabled(i), i == enabled);
}

void RouteTest::walk_revealsLettersAndClosesAfterTen() {
    StationRoute route;
    route.Start();
    for (int k = 1; k <= 10; ++k) {
        QVERIFY(route.IsEnabled(k));
        route.CompleteStation(static_cast<std::uint8_t>(k));
        for (int i = 1; i <= 10; ++i) {
            // Completing station k enables station k + 1 and no other; after station 10 none is
            // enabled.
            QCOMPARE(route.IsEnabled(i), k < 10 && i == k + 1);
            // Captions up to k show their stations' letters, the rest their numbers.
            QCOMPARE(q(route.Caption(i)), i <= k ? q(StationAt(i).Letter) : QString::number(i));
        }
        QCOMPARE(q(route.ProgressText()), q(StationAt(k).ProgressText));
        // The marquee turns to the final text only when station 10 is completed.
        QCOMPARE(route.MarqueeText(), k < 10 ? StartMarqueeText() : FinalMarqueeText());
        QCOMPARE(route.IsClosed(), k == 10);
    }
    QCOMPARE(q(route.ProgressText()), u"ОРФОГРАФИЯ"_s);
    QString captions;
    for (int i = 1; i <= 10; ++i)
        captions += q(route.Caption(i));
    // Read left to right, the ten captions spell the key word.
    QCOMPARE(captions, u"ОРФОГРАФИЯ"_s);
}

void RouteTest::completeWithoutOpening_keepsRouteWhereItWas() {
    // A station whose section could not be opened is simply not completed: nothing else moves.
    StationRoute route;
    route.Start();
    route.CompleteStation(1);
    route.CompleteStation(2);
    // A copy taken after two completions, so that the progress text can be compared after the
    // out-of-range calls.
    const StationRoute before = route;
    route.CompleteStation(0);
    route.CompleteStation(11);
    // Station 3 stays the one that can be pressed and keeps its number as caption.
    QCOMPARE(route.IsEnabled(3), true);
    QCOMPARE(q(route.ProgressText()), q(before.ProgressText()));
    QCOMPARE(q(route.Caption(3)), u"3"_s);
}

QTEST_GUILESS_MAIN(RouteTest)
#include "route_test.moc"

using namespace Qt::StringLiterals;
