/*
 * Checks, row by row, where the card editors' navigation lands. `position` turns a card label into
 * a card number, and any label that is not a positive number gives 0, meaning a new card. `step`
 * then takes a move, that position and the current record count, and yields the card to show,
 * whether to report an empty file and whether to clear the position. `opensFile` is checked first,
 * and `step` is only consulted for rows where it returns true.
 */
#include "CardNavigation.h"

#include <QTest>

// Where the four navigation buttons of both card editors lead.
class TestCardNavigation final : public QObject {
    Q_OBJECT
private slots:
    void position_data();
    void position();
    void step_data();
    void step();
};

void TestCardNavigation::position_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("position");
    QTest::newRow("new card") << "" << qint64(0);
    QTest::newRow("number") << "12" << qint64(12);
    // Surrounding blanks are ignored, so " 1 " reads as card 1.
    QTest::newRow("blanks around") << " 1 " << qint64(1);
    QTest::newRow("zero") << "0" << qint64(0);
    QTest::newRow("not a number") << "x" << qint64(0);
    // A negative label is treated like an unreadable one and gives 0, not -3.
    QTest::newRow("negative") << "-3" << qint64(0);
}

void TestCardNavigation::position() {
    QFETCH(QString, label);
    QFETCH(qint64, position);
    QCOMPARE(CardNavigation::position(label), position);
}

using Move = CardNavigation::Move;
// `addColumn<Move>` and `QFETCH(Move, ...)` store the enum in the test table, which needs this
// metatype declaration.
Q_DECLARE_METATYPE(CardNavigation::Move)

// clang-format off
void TestCardNavigation::step_data() {
    QTest::addColumn<Move>("move");
    QTest::addColumn<qint64>("position"); // 0: a new card
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("opensFile");
    QTest::addColumn<qint64>("show");     // 0: nothing shown
    QTest::addColumn<bool>("tellEmpty");
    QTest::addColumn<bool>("clearPosition");

    QTest::newRow("first") << Move::First << qint64(2) << qint64(3) << true << qint64(1) << false << false;
    QTest::newRow("first, empty") << Move::First << qint64(0) << qint64(0) << true << qint64(0) << true << false;
    QTest::newRow("first, emptied meanwhile") << Move::First << qint64(2) << qint64(0) << true << qint64(0) << true << false;
    QTest::newRow("last") << Move::Last << qint64(0) << qint64(3) << true << qint64(3) << false << false;
    QTest::newRow("last, one card") << Move::Last << qint64(1) << qint64(1) << true << qint64(1) << false << false;
    QTest::newRow("last, empty") << Move::Last << qint64(2) << qint64(0) << true << qint64(0) << true << false;
    QTest::newRow("next, new card") << Move::Next << qint64(0) << qint64(3) << true << qint64(1) << false << false;
    QTest::newRow("next") << Move::Next << qint64(1) << qint64(3) << true << qint64(2) << false << false;
    // Next from the last card, 3 of 3, shows nothing but does not report the file as empty.
    QTest::newRow("next on the last") << Move::Next << qint64(3) << qint64(3) << true << qint64(0) << false << false;
    QTest::newRow("next past a shrunk file") << Move::Next << qint64(7) << qint64(3) << true << qint64(0) << false << false;
    // Next is the only move whose empty-file rows also ask for the position to be cleared; First,
    // Last and Previous on an empty file only report it.
    QTest::newRow("next, empty") << Move::Next << qint64(0) << qint64(0) << true << qint64(0) << true << true;
    QTest::newRow("next, emptied meanwhile") << Move::Next << qint64(4) << qint64(0) << true << qint64(0) << true << true;
    QTest::newRow("previous") << Move::Previous << qint64(3) << qint64(3) << true << qint64(2) << false << false;
    QTest::newRow("previous, new card") << Move::Previous << qint64(0) << qint64(3) << true << qint64(1) << false << false;
    // Previous on card 1 does not open the file at all, whatever the count (compare the next row
    // with count 0), so `step` is never evaluated for these rows.
    QTest::newRow("previous on 1") << Move::Previous << qint64(1) << qint64(3) << false << qint64(0) << false << false;
    QTest::newRow("previous on 1, empty") << Move::Previous << qint64(1) << qint64(0) << false << qint64(0) << false << false;
    QTest::newRow("previous, empty") << Move::Previous << qint64(0) << qint64(0) << true << qint64(0) << true << false;
    QTest::newRow("previous, emptied meanwhile") << Move::Previous << qint64(2) << qint64(0) << true << qint64(0) << true << false;
    // A position beyond a file that has shrunk to 3 cards makes Previous land on the last card, 3,
    // whether the position is 7 or just 4.
    QTest::newRow("previous past a shrunk file") << Move::Previous << qint64(7) << qint64(3) << true << qint64(3) << false << false;
    QTest::newRow("previous just past the end") << Move::Previous << qint64(4) << qint64(3) << true << qint64(3) << false << false;
}
// clang-format on

void TestCardNavigation::step() {
    QFETCH(Move, move);
    QFETCH(qint64, position);
    QFETCH(qint64, count);
    QFETCH(bool, opensFile);
    QFETCH(qint64, show);
    QFETCH(bool, tellEmpty);
    QFETCH(bool, clearPosition);
    QCOMPARE(CardNavigation::opensFile(move, position), opensFile);
    // Rows that do not open the file carry placeholder show/tellEmpty/clearPosition values, which
    // are deliberately left unchecked.
    if (!opensFile)
        return;
    const CardNavigation::Step step = CardNavigation::step(move, position, count);
    QCOMPARE(step.show, show);
    QCOMPARE(step.tellEmpty, tellEmpty);
    QCOMPARE(step.clearPosition, clearPosition);
}

QTEST_GUILESS_MAIN(TestCardNavigation)
#include "tst_cardnavigation.moc"
