// The counselor's account care on both engines, checked table by table
// (merge and delete all or nothing), and the reports' filters with the
// combined PDF.

#include "accountservice.h"
#include "reportfile.h"
#include "rosterfixture.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

using namespace veldantis;
using namespace rosterfixture;

class TestAccountCare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void accountCare_data() { addEngines(); }
    void accountCare();
    void mergeAndDeleteAreAllOrNothing_data();
    void mergeAndDeleteAreAllOrNothing();
    void reportsFollowTheFilters();
};

void TestAccountCare::accountCare()
{
    OPEN_ENGINE(any);
    fillFixture(any);
    Store& store = any.store();
    using R = CareOutcome::Result;
    const QStringList start = any.tables();
    const QString id1 = any.rows(QStringLiteral("SELECT id FROM \"用户\" WHERE name = '2024001'")).value(0);
    const QString id2 = any.rows(QStringLiteral("SELECT id FROM \"用户\" WHERE name = '2024002'")).value(0);
    const QString idC = any.rows(QStringLiteral("SELECT id FROM \"用户\" WHERE name = '陈静静'")).value(0);

    // Unknown and unregistered IDs change nothing.
    QCOMPARE(resetPassword(store, QStringLiteral("nobody")).result, R::UnknownId);
    QCOMPARE(resetPassword(store, QStringLiteral("2024003")).result, R::NotRegistered);
    QCOMPARE(mergeStudents(store, QStringLiteral("陈静静"), QStringLiteral("陈静静")).result, R::SameStudent);
    QCOMPARE(renameStudent(store, QStringLiteral("陈静静"), QStringLiteral("2024001")).result, R::NameTaken);
    QCOMPARE(renameStudent(store, QStringLiteral("陈静静"), QStringLiteral("a\nb")).result, R::InvalidName);
    QCOMPARE(any.tables(), start);

    // Reset: only the hash (and a server's key) changes; the new password logs
    // in and, on a server, gives the account a new key.
    const QString hashBefore = any.rows(QStringLiteral("SELECT password FROM \"用户\" WHERE name = '2024001'")).value(0);
    const CareOutcome reset = resetPassword(store, QStringLiteral("2024001"));
    QCOMPARE(reset.result, R::Done);
    QVERIFY(reset.text.contains(reset.password));
    QVERIFY(any.rows(QStringLiteral("SELECT password FROM \"用户\" WHERE name = '2024001'")).value(0) != hashBefore);
    QCOMPARE(AccountService(any.seat()).login(QStringLiteral("2024001"), reset.password).outcome,
             AccountService::Outcome::LoggedIn);
    QCOMPARE(any.tables(), start);

    // Rename: on the roster the 姓名; off it the user name with its tests.
    QCOMPARE(renameStudent(store, QStringLiteral("2024001"), QStringLiteral("张叁")).result, R::Done);
    QCOMPARE(renameStudent(store, QStringLiteral("陈静静"), QStringLiteral("陈静")).result, R::Done);
    QCOMPARE(any.tables(),
             (QStringList{id2 + "|2024002|-", id1 + "|2024001|RIA", idC + "|陈静|RIC",
                          id1 + "|2024001|RIA", idC + "|陈静|CRI", idC + "|陈静|RIC",
                          "2024002|1|是", "2024002|2|否", "2024002|3|是",
                          "2024001|张叁|高一(3)班|" + id1, "2024002|李四|高一(1)班|" + id2, "2024003|王五|高一(3)班|-"}));

    // Merge the account off the roster into the roster's 李四: the tests and the
    // roster row stay with 李四, whose own kept answers win.
    const CareOutcome merged = mergeStudents(store, QStringLiteral("陈静"), QStringLiteral("2024002"));
    QCOMPARE(merged.result, R::Done);
    QCOMPARE(any.tables(),
             (QStringList{id2 + "|2024002|-", id1 + "|2024001|RIA",
                          id1 + "|2024001|RIA", id2 + "|2024002|CRI", id2 + "|2024002|RIC",
                          "2024002|1|是", "2024002|2|否", "2024002|3|是",
                          "2024001|张叁|高一(3)班|" + id1, "2024002|李四|高一(1)班|" + id2, "2024003|王五|高一(3)班|-"}));

    // Delete: the student, the tests, the kept answers and the roster row.
    QCOMPARE(deleteStudentData(store, QStringLiteral("2024002")).result, R::Done);
    QCOMPARE(deleteStudentData(store, QStringLiteral("2024003")).result, R::Done);
    QCOMPARE(any.tables(), (QStringList{id1 + "|2024001|RIA", id1 + "|2024001|RIA", "2024001|张叁|高一(3)班|" + id1}));
    QCOMPARE(deleteStudentData(store, QStringLiteral("2024002")).result, R::UnknownId);
}

void TestAccountCare::mergeAndDeleteAreAllOrNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("merge");
    QTest::newRow("sqlite merge") << QStringLiteral("sqlite") << true;
    QTest::newRow("sqlite delete") << QStringLiteral("sqlite") << false;
    QTest::newRow("postgresql merge") << QStringLiteral("postgresql") << true;
    QTest::newRow("postgresql delete") << QStringLiteral("postgresql") << false;
}

// The last statement of both removes the account; a trigger planted after
// the store was opened refuses it, after every other change was made.
void TestAccountCare::mergeAndDeleteAreAllOrNothing()
{
    OPEN_ENGINE(any);
    QFETCH(bool, merge);
    fillFixture(any);
    if (engine == QLatin1String("sqlite")) {
        QVERIFY(any.exec(QStringLiteral("CREATE TRIGGER planted BEFORE DELETE ON \"用户\" "
                                        "BEGIN SELECT RAISE(ABORT, 'planted'); END")));
    } else {
        QVERIFY(any.exec(QStringLiteral("CREATE FUNCTION planted() RETURNS trigger LANGUAGE plpgsql AS "
                                        "$$BEGIN RAISE EXCEPTION 'planted'; END$$")));
        QVERIFY(any.exec(QStringLiteral("CREATE TRIGGER planted BEFORE DELETE ON \"用户\" "
                                        "FOR EACH ROW EXECUTE FUNCTION planted()")));
    }
    const QStringList before = any.tables();
    const CareOutcome outcome = merge ? mergeStudents(any.store(), QStringLiteral("陈静静"), QStringLiteral("2024002"))
                                      : deleteStudentData(any.store(), QStringLiteral("2024002"));
    QCOMPARE(outcome.result, CareOutcome::Result::StoreFailed);
    QVERIFY2(careProblem(outcome).contains(QStringLiteral("planted")), qPrintable(careProblem(outcome)));
    QCOMPARE(any.tables(), before);
}

void TestAccountCare::reportsFollowTheFilters()
{
    AnyStore any(QStringLiteral("sqlite"));
    QVERIFY(any.ready());
    fillFixture(any);
    Store& store = any.store();
    const QString folder = any.folder() + QStringLiteral("/reports");

    ReportExport future;
    future.filter.since = QDate::currentDate().addYears(10);
    future.folder = folder;
    future.combinedFile = any.folder() + QStringLiteral("/all.pdf");
    const ExportOutcome none = exportReports(store, future, QDate(2026, 10, 1));
    QCOMPARE(none.written, 0);
    QCOMPARE(none.combined, 0);
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(!QFileInfo::exists(future.combinedFile));

    ReportExport ofClass;
    ofClass.filter.classes = {QStringLiteral("高一(3)班")};
    ofClass.folder = folder;
    const ExportOutcome one = exportReports(store, ofClass, QDate(2026, 10, 1));
    QCOMPARE(one.written, 1);
    QCOMPARE(QDir(folder).entryList(QDir::Files),
             QStringList{QStringLiteral("霍兰德测评_张三_2024001_%1.pdf").arg(SEPTEMBER.toLocalTime().date().toString(Qt::ISODate))});

    // 李四 finishes too, so that two classes and a student off the roster meet.
    QVERIFY(store.saveResult(result(QStringLiteral("2024002"), {3, 2, 9, 1, 0, 4}, QStringLiteral("IRC"), 20, SEPTEMBER)).ok());
    ReportExport all;
    all.combinedFile = any.folder() + QStringLiteral("/all.pdf");
    const ExportOutcome combined = exportReports(store, all, QDate(2026, 10, 1));
    QCOMPARE(combined.problem, QString());
    QCOMPARE(combined.combined, 3);

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), all.combinedFile, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
    QVERIFY(pages.size() >= 4);
    const QStringList order{QStringLiteral("陈静静"), QStringLiteral("李四"), QStringLiteral("张三")};
    int last = -1;
    for (const QString& name : order) {  // the first page lists them in order
        const int at = int(pages.first().indexOf(name));
        QVERIFY2(at > last, qPrintable(pages.first()));
        last = at;
    }
    // Each report starts a page of its own, in the same order.
    QStringList starts;
    for (const QString& page : pages.mid(1))
        if (page.contains(QStringLiteral("姓名：")))
            starts << page.mid(page.indexOf(QStringLiteral("姓名：")) + 3, 3).trimmed();
    QCOMPARE(starts, (QStringList{QStringLiteral("陈静静"), QStringLiteral("李四"), QStringLiteral("张三")}));
}

QTEST_MAIN(TestAccountCare)
#include "test_accountcare.moc"
