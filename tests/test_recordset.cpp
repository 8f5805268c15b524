/*
 * Tests RecordSet, a row cursor over one table of a Store kept in a fresh file inside a
 * QTemporaryDir. The tests cover moving within a table and past its ends, refusing table names
 * outside the schema, rows written through addRow, writeTextField and updateRow that are still
 * there after the store is reopened, a cursor that stays put when the store is reopened, and the
 * StoreError left behind by each failure. Store::open() has to succeed before openTable can work.
 * A row is only kept once updateRow succeeds.
 */
#include "recordset.h"
#include "schema.h"
#include "seedfixture.h"
#include "sqlfixture.h"
#include "store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;
using namespace veldantis::test;

namespace {
// Every test creates this name inside its own temporary folder, so each one starts from a file
// that does not exist yet.
const QString FILE_NAME = QStringLiteral("holland.mdb");
}  // namespace

class TestRecordSet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void walksTheTable();
    void writtenRowsPersist();
    void reopeningTheStoreKeepsThePosition();
    void failuresAreReported();
};

void TestRecordSet::walksTheTable()
{
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(FILE_NAME)));
    QVERIFY(store.open().ok());
    RecordSet rs(store);
    QVERIFY(rs.openTable(db::QUESTIONS));
    const int n = rs.recordCount();
    // The new file is expected to hold exactly the seed questions, in seed order: the first and
    // last texts are checked below against the ends of seedQuestions().
    QCOMPARE(n, seedQuestions().size());
    const QString last = seedQuestions().constLast().text;

    // Row 0 is the floor: movePrevious there leaves the cursor at 0.
    rs.movePrevious();  // never before the first row
    QCOMPARE(rs.currentRow(), 0);
    QCOMPARE(rs.readTextField(db::QUESTION_TEXT), seedQuestions().constFirst().text);
    for (int i = 1; i < n; ++i)
        rs.moveNext();
    QCOMPARE(rs.readTextField(db::QUESTION_TEXT), last);
    QVERIFY(!rs.atEnd());
    // Past the last row the position is n, one more than the last index, and reads there give an
    // empty string instead of failing.
    rs.moveNext();  // one step past the last row
    QVERIFY(rs.atEnd());
    QCOMPARE(rs.currentRow(), n);
    QCOMPARE(rs.readTextField(db::QUESTION_TEXT), QString());
    // At the end moveNext does nothing, so the position stays at n; one movePrevious returns to
    // the last row.
    rs.moveNext();
    QCOMPARE(rs.currentRow(), n);
    rs.movePrevious();
    QCOMPARE(rs.readTextField(db::QUESTION_TEXT), last);
    rs.moveFirst();
    QCOMPARE(rs.currentRow(), 0);
    QCOMPARE(rs.readTextField(QStringLiteral("no such field")), QString());

    // Only our tables can be opened; a refused name leaves the record set alone.
    rs.moveNext();
    // One system table and one name carrying a quote and a second statement; both are refused by
    // name with UnknownTable before any SQL uses them.
    for (const QString& table : {QStringLiteral("sqlite_master"), QStringLiteral("题目\" ; DROP TABLE \"用户")}) {
        QVERIFY(!rs.openTable(table));
        QCOMPARE(rs.error().reason, StoreError::Reason::UnknownTable);
        QCOMPARE(rs.currentTable(), db::QUESTIONS);
        QCOMPARE(rs.currentRow(), 1);
    }
}

void TestRecordSet::writtenRowsPersist()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    {
        Store store(StoreLocation::fromString(path));
        QVERIFY(store.open().ok());
        RecordSet rs(store);
        QVERIFY(rs.openTable(db::USERS));
        rs.addRow();
        rs.writeTextField(db::NAME, QStringLiteral("甲"));
        rs.writeTextField(db::PASSWORD, QStringLiteral("hash-1"));
        rs.writeTextField(QStringLiteral("C"), QStringLiteral("3"));
        rs.writeTextField(QStringLiteral("R"), QStringLiteral("-1"));
        rs.writeTextField(QStringLiteral("I"), QStringLiteral("0"));
        QVERIFY2(rs.updateRow(), qPrintable(rs.error().detail));
        rs.addRow();
        rs.writeTextField(db::NAME, QStringLiteral("乙"));
        QVERIFY(rs.updateRow());
        // This third row is never passed to updateRow, so moveFirst drops it and the count stays
        // 2.
        rs.addRow();  // never stored: it leaves the record set when the row changes
        rs.writeTextField(db::NAME, QStringLiteral("丙"));
        rs.moveFirst();
        QCOMPARE(rs.recordCount(), 2);
        // This edits the stored first row in place; updateRow on an existing row overwrites it
        // rather than adding one.
        rs.writeTextField(QStringLiteral("C"), QStringLiteral("7"));
        rs.writeTextField(db::RESULT, QStringLiteral("RIS"));
        QVERIFY(rs.updateRow());
        QCOMPARE(rs.readTextField(QStringLiteral("C")), QStringLiteral("7"));
    }
    // The block above has destroyed the first Store and RecordSet, so this reads back only what
    // reached the file.
    Store reopened(StoreLocation::fromString(path));
    QVERIFY(reopened.open().ok());
    RecordSet rs(reopened);
    QVERIFY(rs.openTable(db::USERS));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.readTextField(db::NAME), QStringLiteral("甲"));
    QCOMPARE(rs.readTextField(db::PASSWORD), QStringLiteral("hash-1"));
    QCOMPARE(rs.readTextField(QStringLiteral("C")), QStringLiteral("7"));
    QCOMPARE(rs.readTextField(QStringLiteral("R")), QStringLiteral("-1"));
    QCOMPARE(rs.readTextField(QStringLiteral("I")), QStringLiteral("0"));
    // E was never written, so it reads back empty.
    QCOMPARE(rs.readTextField(QStringLiteral("E")), QString());
    QCOMPARE(rs.readTextField(db::RESULT), QStringLiteral("RIS"));
    rs.moveNext();
    QCOMPARE(rs.readTextField(db::NAME), QStringLiteral("乙"));

    // Decimal texts land as numbers for whoever queries the file.
    RawSql raw(path);
    // The first row added, id 1, must give "integer" for both C ("7") and R ("-1").
    QCOMPARE(raw.value(QStringLiteral("SELECT typeof(\"C\") || typeof(\"R\") FROM \"用户\" WHERE \"id\" = 1")),
             QVariant(QStringLiteral("integerinteger")));
}

void TestRecordSet::reopeningTheStoreKeepsThePosition()
{
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(FILE_NAME)));
    QVERIFY(store.open().ok());
    RecordSet rs(store);
    QVERIFY(rs.openTable(db::QUESTIONS));
    for (int i = 0; i < 3; ++i)
        rs.moveNext();
    // Calling open() again on an open store, twice over, must leave the record set on the same
    // table and row.
    QVERIFY(store.open().ok());
    QVERIFY(store.open().ok());
    QCOMPARE(rs.currentTable(), db::QUESTIONS);
    QCOMPARE(rs.currentRow(), 3);
    QCOMPARE(rs.readTextField(db::QUESTION_TEXT), seedQuestions().at(3).text);
}

void TestRecordSet::failuresAreReported()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(FILE_NAME);
    Store store(StoreLocation::fromString(path));
    // The store is never opened, so openTable fails with NotOpen and names the table it was asked
    // for.
    RecordSet rs(store);
    QVERIFY(!rs.openTable(db::QUESTIONS));
    QCOMPARE(rs.error().reason, StoreError::Reason::NotOpen);
    QCOMPARE(rs.error().subject, db::QUESTIONS);

    QVERIFY(store.open().ok());
    QVERIFY(rs.openTable(db::QUESTIONS));
    QVERIFY(rs.error().ok());
    {
        // A second connection drops the table behind the store's back. The block closes it before
        // openTable runs.
        RawSql other(path);  // the table vanishes behind the program's back
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"用户\"")));
    }
    // A listed table that is missing from the file fails with Kind::Failed, and the record set
    // stays on the table it had.
    QVERIFY(!rs.openTable(db::USERS));
    QCOMPARE(rs.error().kind, StoreError::Kind::Failed);
    QCOMPARE(rs.currentTable(), db::QUESTIONS);

    // A write that cannot land says so.
    rs.addRow();
    rs.writeTextField(db::QUESTION_TEXT, QStringLiteral("新题"));
    {
        RawSql other(path);
        QVERIFY(other.exec(QStringLiteral("DROP TABLE \"题目\"")));
    }
    QVERIFY(!rs.updateRow());
    QCOMPARE(rs.error().op, StoreError::Operation::WriteRow);
    QVERIFY(!rs.error().detail.isEmpty());
}

QTEST_GUILESS_MAIN(TestRecordSet)
#include "test_recordset.moc"
