// The course's answer keys, written out here by hand: the practice test's twenty phrases with their
// letters, and each control test group's right option by its text. The scoring tests take their right
// answers from the core's tables; this test keeps those tables honest.
#include "core/Monitoring.h"
#include "core/Practicum.h"
#include "core/tests/CoreTestSupport.h"

#include <QTest>

using namespace Qt::StringLiterals;

class AnswerKeyTest final : public QObject {
    Q_OBJECT

private slots:
    void practicumItem_data();
    void practicumItem();
    void monitoringRightOption_data();
    void monitoringRightOption();
};

void AnswerKeyTest::practicumItem_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("letter");
    const struct {
        const char16_t* left;
        const char16_t* right;
        const char16_t* letter;
    } items[] = {
        {u"1. Предл", u"гать чаю", u"а"},        {u"2. Провести к", u"сательную", u"а"},
        {u"3. Зар", u"сли кустов", u"о"},        {u"4. Быстрый пл", u"вец", u"о"},
        {u"5. Несг", u"раемый шкаф", u"о"},      {u"6. Чудесная д", u"лина", u"о"},
        {u"7. Ум", u"лять о помощи", u"о"},      {u"8. Непром", u"каемый плащ", u"о"},
        {u"9. Ск", u"кать без остановок", u"а"}, {u"10. Разр", u"внять дорожки", u"о"},
        {u"11. Соед", u"нение проводов", u"и"},  {u"12. Закр", u"пить успех", u"е"},
        {u"13. Прот", u"рать пыль", u"и"},       {u"14. Ч", u"столюбивые планы", u"е"},
        {u"15. Заж", u"гать костер", u"и"},      {u"16. Соч", u"тание слов", u"е"},
        {u"17. Сд", u"рать шкуру", u"и"},        {u"18. Затр", u"щали дрова", u"е"},
        {u"19. Зам", u"реть от страха", u"е"},   {u"20. Переп", u"лить сук", u"и"},
    };
    int number = 0;
    for (const auto& item : items) {
        ++number;
        QTest::addRow("%d", number) << number << QString::fromUtf16(item.left)
                                    << QString::fromUtf16(item.right) << QString::fromUtf16(item.letter);
    }
}

void AnswerKeyTest::practicumItem() {
    QFETCH(int, number);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(QString, letter);
    const core::PracticumItem& item = core::PracticumItems[std::size_t(number - 1)];
    QCOMPARE(item.Number, number);
    QCOMPARE(q(item.LeftText), left);
    QCOMPARE(q(item.RightText), right);
    QCOMPARE(q(item.Letter), letter);
    QCOMPARE(q(item.Capital), letter.toUpper());
}

void AnswerKeyTest::monitoringRightOption_data() {
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("radioButton");
    QTest::addColumn<QString>("caption"); // empty for an option that shows only its circle
    const struct {
        int item, panel, radioButton;
        const char16_t* caption;
    } rights[] = {
        {2, 3, 2, u"4"},
        {3, 4, 5, u"ударением"},
        {4, 5, 6, u"готовый - готовить - заготовить - заготовитель - заготовительница"},
        {5, 6, 10, u"звуки - слоги - фонетическое слово- речевые такты - фразы"},
        {6, 7, 13, u"ударение, интонация, пауза"},
        {7, 8, 15, u"можешь"},
        {8, 9, 51, u"веешь"},
        {9, 10, 20, u"7/5"},
        {10, 11, 24, u"[м']"},
        {11, 12, 25, u"сонорный, твёрдый, переднеязычный, дрожащий"},
        {12, 13, 29, u""},
        {13, 14, 30, u"можно (непозиционное чередование)"},
        {14, 15, 34, u"ряды позиционно чередующихся звуков"},
        {15, 16, 35, u"мягкая согласная на конце слова (конь)"},
        {16, 17, 38, u""},
        {17, 18, 39, u"смягчает, разделяет"},
        {18, 19, 42, u"да"},
        {19, 20, 43, u"да"},
        {20, 21, 46, u""},
        {21, 22, 48, u"< м'>  < л' >  < ч' >  < р' >  < х >"},
        {22, 23, 50, u"< д >"},
    };
    for (const auto& right : rights)
        QTest::addRow("item %d", right.item)
            << right.item << right.panel << right.radioButton << QString::fromUtf16(right.caption);
}

void AnswerKeyTest::monitoringRightOption() {
    QFETCH(int, item);
    QFETCH(int, panel);
    QFETCH(int, radioButton);
    QFETCH(QString, caption);
    const core::MonitoringGroup& group = core::MonitoringKey.Groups[std::size_t(item - 2)];
    QCOMPARE(group.Item, item);
    QCOMPARE(group.Panel, panel);
    QCOMPARE(group.Right, radioButton);
    const auto right = std::find_if(group.begin(), group.end(), [&](const core::MonitoringOption& option) {
        return option.RadioButton == radioButton;
    });
    QVERIFY(right != group.end());
    QCOMPARE(q(right->Caption), caption);
}

QTEST_GUILESS_MAIN(AnswerKeyTest)
#include "answer_key_test.moc"
