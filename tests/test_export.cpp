// The counselor's reports: the CSV export of a small fixture compared byte
// for byte with files written by hand, the cell rules, and the summary.

#include "csvexport.h"
#include "folderwriter.h"
#include "reportcommand.h"
#include "sqlfixture.h"
#include "store.h"
#include "summary.h"
#include "testselection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;

namespace {

// The fixture's times are China Standard Time; the test runs with TZ set to
// it, so that the local times in the files are these.
QDateTime cst(int month, int day, int hour, int minute, int second = 0)
{
    // Builds a fixed +08:00 offset rather than a named zone, always in 2026; cst(9, 30, 23, 59,
    // 59) is 15:59:59 UTC on 30 September.
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::OffsetFromUTC, 8 * 3600);
}

// Only the user, the code and the six scores are set, and the times stay null. The scores go in
// the order C, R, I, E, S, A, as the name says: {0, 8, 7, 1, 2, 6} puts R=8, I=7 and A=6 on top,
// hence RIA.
CompletedTest test(qint64 userId, const QString& code, std::array<int, 6> scoresCRIESA)
{
    CompletedTest t;
    t.userId = userId;
    t.codeText = code;
    t.scoresCRIESA = scoresCRIESA;
    return t;
}

}  // namespace

// QtTest runs the slots in declared order after initTestCase. The shared database in m_dir is read
// by exportMatchesTheFile and csvExportRefusesALink, while the later slots build their own files
// or temporary folders.
class TestExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void exportMatchesTheFile_data();
    void exportMatchesTheFile();
    void cellKeepsFormulasAndQuotesOut_data();
    void cellKeepsFormulasAndQuotesOut();
    void minutesTaken_data();
    void minutesTaken();
    void displayWidth_data();
    void displayWidth();
    void summaryCountsEveryTiedFirstLetter();
    void summaryOfNoTests();
    void olderFileExportsNoTestsAndStaysUntouched();
    void writerStaysInItsFolder_data();
    void writerStaysInItsFolder();
    void csvExportRefusesALink();
    void lastDayOfTheCalendarIsADay_data();
    void lastDayOfTheCalendarIsADay();
    void damagedRowsAreLeftOutAndTold_data();
    void damagedRowsAreLeftOutAndTold();

private:
    // Lives as long as the test object, so the database and every report written under it are
    // removed only after all slots are done.
    QTemporaryDir m_dir;
    QString m_database;
};

// Six students, one of them with two tests saved out of time order and one
// with none; names with a comma, a quote, a line break and a formula; tests
// a second either side of the first and the last day of September.
void TestExport::initTestCase()
{
    // Fails at once if the process zone does not give the fixture's instants a +08:00 local
    // offset, since every expected file holds local times.
    QCOMPARE(cst(9, 1, 0, 0).toLocalTime().offsetFromUtc(), 8 * 3600);  // TZ=Asia/Shanghai
    m_database = m_dir.filePath(QStringLiteral("holland.mdb"));
    Store store(StoreLocation::fromString(m_database));
    QVERIFY(store.open().ok());
    const QStringList names{QStringLiteral("张三"), QStringLiteral("王,五"), QStringLiteral("赵\"六\""),
                            QStringLiteral("钱\n七"), QStringLiteral("=HYPERLINK(\"x\")"), QStringLiteral("孙八")};
    // addUser returns an optional outcome, and each name must come back Added, so a duplicate or
    // refused name stops the fixture here.
    for (const QString& name : names)
        QCOMPARE(*store.addUser(name, QStringLiteral("secret-hash")), Store::AddUserOutcome::Added);
    // Each entry holds the user name, the scores in C, R, I, E, S, A order, the code, the start
    // and the completion. names[0]'s 20 September test is saved before its 31 August one, so row
    // order is not completion order. names[2]'s {2, 0, 9, 1, 5, 5} gives I=9 and then a tie S=A=5,
    // hence IAS、ISA. The edge completions 09-01 00:00 and 09-30 23:59:59 lie just inside
    // September; 08-31 23:59:59 and 10-01 00:00 lie one second outside.
    const QList<StoredResult> saved{
        {names[0], {3, 9, 6, 5, 1, 0}, QStringLiteral("RIE"), cst(9, 20, 7, 45), cst(9, 20, 8, 0)},
        {names[0], {0, 8, 7, 1, 2, 6}, QStringLiteral("RIA"), cst(8, 31, 23, 40), cst(8, 31, 23, 59, 59)},
        {names[1], {7, 1, 2, 8, 9, 3}, QStringLiteral("SEC"), cst(8, 31, 23, 45, 30), cst(9, 1, 0, 0)},
        {names[2], {2, 0, 9, 1, 5, 5}, QStringLiteral("IAS、ISA"), cst(9, 15, 14, 5, 10), cst(9, 15, 14, 30)},
        {names[3], {5, 2, 1, 10, 4, 0}, QStringLiteral("ECS"), cst(9, 30, 23, 30), cst(9, 30, 23, 59, 59)},
        {names[4], {10, 6, 4, 2, 0, 1}, QStringLiteral("CRI"), cst(9, 30, 23, 50), cst(10, 1, 0, 0)},
    };
    for (const StoredResult& result : saved)
        QVERIFY(store.saveResult(result).ok());
}

// Rows name an expected file by its bare name; since and until are ISO dates, with a null string
// for an open side.
void TestExport::exportMatchesTheFile_data()
{
    QTest::addColumn<QString>("since");
    QTest::addColumn<QString>("until");
    QTest::addColumn<bool>("latest");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<QString>("expected");

    QTest::newRow("every test") << QString() << QString() << false << true << "export-all.csv";
    QTest::newRow("September: whole local days at both edges")
        << "2026-09-01" << "2026-09-30" << false << true << "export-september.csv";
    QTest::newRow("latest keeps the later test, without a BOM")
        << QString() << QString() << true << false << "export-latest-no-bom.csv";
}

void TestExport::exportMatchesTheFile()
{
    QFETCH(QString, since);
    QFETCH(QString, until);
    QFETCH(bool, latest);
    QFETCH(bool, bom);
    QFETCH(QString, expected);

    ReportRequest request;
    request.output = m_dir.filePath(QStringLiteral("out.csv"));
    // QDate::fromString of a null string yields an invalid date, which the report takes as no
    // bound, as the "every test" row needs.
    request.since = QDate::fromString(since, Qt::ISODate);
    request.until = QDate::fromString(until, Qt::ISODate);
    request.latest = latest;
    request.byteOrderMark = bom;
    // Zero is the success exit code; a refused output gives 1, as csvExportRefusesALink checks.
    QCOMPARE(runReport(request, m_database), 0);
    const QByteArray written = fileBytes(request.output);
    // EXPECTED_DIR is a build-time macro. Because the comparison is byte for byte, line endings,
    // the byte order mark and every quote are part of what is checked.
    QCOMPARE(written, fileBytes(QStringLiteral(EXPECTED_DIR "/") + expected));
    // The password hash handed to addUser must never reach any report column.
    QVERIFY(!written.contains("secret-hash"));
}

// The rows pin down these rules. A comma, quote, CR or LF anywhere quotes the cell, and each quote
// inside is doubled. A first character of =, +, -, @, tab, CR or an apostrophe gets a leading
// apostrophe. The apostrophe is added first and the quoting after, so =A1,B1 becomes '=A1,B1 and
// then "'=A1,B1". Only the first character counts: a=b-c, a'b and a leading space stay as they
// are.
void TestExport::cellKeepsFormulasAndQuotesOut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cell");

    QTest::newRow("plain") << "李雷" << "李雷";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("comma") << "a,b" << "\"a,b\"";
    QTest::newRow("quote") << "a\"b" << "\"a\"\"b\"";
    QTest::newRow("line feed") << "a\nb" << "\"a\nb\"";
    QTest::newRow("carriage return inside") << "a\rb" << "\"a\rb\"";
    QTest::newRow("=") << "=1+1" << "'=1+1";
    QTest::newRow("+") << "+86" << "'+86";
    QTest::newRow("-") << "-5" << "'-5";
    QTest::newRow("@") << "@SUM(A1)" << "'@SUM(A1)";
    QTest::newRow("tab") << "\tx" << "'\tx";
    QTest::newRow("carriage return first") << "\rx" << "\"'\rx\"";
    QTest::newRow("formula with a comma") << "=A1,B1" << "\"'=A1,B1\"";
    QTest::newRow("only later") << "a=b-c" << "a=b-c";
    QTest::newRow("apostrophe first") << "'x" << "''x";
    QTest::newRow("apostrophe before =, unlike =") << "'=x" << "''=x";
    QTest::newRow("apostrophe inside") << "a'b" << "a'b";
    QTest::newRow("space before =") << " =1" << " =1";
}

void TestExport::cellKeepsFormulasAndQuotesOut()
{
    QFETCH(QString, text);
    QFETCH(QString, cell);
    QCOMPARE(csvCell(text), cell);
}

void TestExport::minutesTaken_data()
{
    QTest::addColumn<qint64>("seconds");  // -1: the start is not known
    QTest::addColumn<QString>("minutes");

    // Rounded to the nearest minute with halves going up: 29 s gives 0, 30 s gives 1, 89 s (1.48
    // min) gives 1, 90 s gives 2, and 3 h 1 min is 10860 s, or 181.
    QTest::newRow("29 s") << qint64(29) << "0";
    QTest::newRow("30 s rounds up") << qint64(30) << "1";
    QTest::newRow("89 s") << qint64(89) << "1";
    QTest::newRow("90 s") << qint64(90) << "2";
    QTest::newRow("over an hour") << qint64(3 * 3600 + 60) << "181";
    QTest::newRow("start not known") << qint64(-1) << "";
}

void TestExport::minutesTaken()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, minutes);
    CompletedTest t;
    // Only the gap matters, so the completion is fixed. Without a start, startedAt stays a null
    // QDateTime and the result is an empty string.
    t.completedAt = QDateTime(QDate(2026, 9, 1), QTime(12, 0), Qt::UTC);
    if (seconds >= 0)
        t.startedAt = t.completedAt.addSecs(-seconds);
    QCOMPARE(veldantis::minutesTaken(t), minutes);
}

void TestExport::displayWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");

    // Width counts Latin as 1 and Han or full-width characters as 2: （R）： is 2+1+2+2 = 7, and
    // RIA、IRA is 3+2+3 = 8.
    QTest::newRow("Latin") << "RIA 3.0" << 7;
    QTest::newRow("Han") << "现实型" << 6;
    QTest::newRow("full-width parentheses and colon") << "（R）：" << 7;
    QTest::newRow("ideographic comma") << "RIA、IRA" << 8;
    // The character takes two UTF-16 units, so a width of 2 rather than 4 shows the width is
    // measured per code point, not per unit.
    QTest::newRow("beyond the basic plane") << QString::fromUcs4(U"𠀋") << 2;
}

void TestExport::displayWidth()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QCOMPARE(veldantis::displayWidth(text), width);
}

// A tie (ISA、SIA) counts once for I and once for S, so the first letters add
// up to more than the tests; the columns line up in a terminal.
void TestExport::summaryCountsEveryTiedFirstLetter()
{
    const std::vector<CompletedTest> tests{
        test(1, QStringLiteral("RIA"), {0, 8, 7, 1, 2, 6}),
        test(1, QStringLiteral("SEC"), {7, 1, 2, 8, 9, 3}),
        test(2, QStringLiteral("ISA、SIA"), {2, 0, 9, 1, 9, 5}),
    };
    // The fields are since, until, and whether only each student's latest test counts.
    const TestFilter filter{QDate(2026, 9, 1), QDate(2026, 9, 30), false};
    // Padding is by display width, two columns per Han character, so the numbers end in the same
    // terminal column on every line.
    const QString expected = QStringLiteral(
        "霍兰德职业兴趣测评汇总\n"
        "范围：    2026-09-01 至 2026-09-30（按完成日期，本地时间）\n"
        "学生人数：2\n"
        "完成测评：3\n"
        "提示：    用时过短 0 次，全部相同 0 次，无明显倾向 0 次\n"
        "\n"
        "类型         代码首字母  平均分  最低  最高\n"
        "现实型（R）           1     3.0     0     8\n"
        "研究型（I）           1     6.0     2     9\n"
        "艺术型（A）           0     4.7     3     6\n"
        "社会型（S）           2     6.7     2     9\n"
        "管理型（E）           0     3.3     1     8\n"
        "传统型（C）           0     3.0     0     7\n"
        "\n"
        "注：“代码首字母”数的是测评次数；代码并列（如“RIA、IRA”）时，所列的每个首字母各计一次，"
        "故各型合计可能多于测评次数。\n");
    QCOMPARE(summaryText(tests, filter), expected);
}

void TestExport::summaryOfNoTests()
{
    // An empty since with an until gives a range line with only an end date. With no tests the
    // counts are 0, and the average, minimum and maximum show "-" instead of numbers.
    const QString text = summaryText({}, TestFilter{{}, QDate(2026, 9, 30), true});
    QVERIFY2(text.contains(QStringLiteral("范围：    截至 2026-09-30（按完成日期，本地时间），每名学生只计最近一次测评\n"
                                          "学生人数：0\n完成测评：0\n")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("现实型（R）           0       -     -     -\n")), qPrintable(text));
}

// A file the previous build made has no record yet: the export is the header
// alone, and reading it changes no byte.
void TestExport::olderFileExportsNoTestsAndStaysUntouched()
{
    const QString path = m_dir.filePath(QStringLiteral("older.mdb"));
    // Makes a file with the current layout, then turns it into the older one: no record table,
    // user_version 0, and a code kept in the users table.
    QVERIFY(Store(StoreLocation::fromString(path)).open().ok());
    {
        // The RawSql object ends with the block, before the file's bytes are taken.
        RawSql raw(path);
        QVERIFY(raw.exec(QStringLiteral("DROP TABLE \"测评记录\"")));
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 0")));
        QVERIFY(raw.exec(QStringLiteral("UPDATE \"用户\" SET \"Result\" = 'RIA'")));
    }
    // Taken after the downgrade, so any migration or write made by runReport would show in the
    // final comparison.
    const QByteArray before = fileBytes(path);
    ReportRequest request;
    request.output = m_dir.filePath(QStringLiteral("older.csv"));
    request.byteOrderMark = false;
    QCOMPARE(runReport(request, path), 0);
    QCOMPARE(fileBytes(request.output),
             QStringLiteral("用户名,R,I,A,S,E,C,霍兰德代码,开始时间,完成时间,用时（分钟）,学号,姓名,班级,提示\r\n").toUtf8());
    QCOMPARE(fileBytes(path), before);
}

// Whatever is planted in the folder, or in its place, nothing outside it
// changes: a link is refused (never followed, dangling or not) and so is a
// folder swapped for a link after it was chosen.
void TestExport::writerStaysInItsFolder_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("told");  // in the message; empty: written
    QTest::newRow("nothing planted") << "" << "";
    QTest::newRow("link to a file outside") << "file link" << "符号链接";
    QTest::newRow("link to nothing yet") << "dangling link" << "符号链接";
    QTest::newRow("link to a folder outside") << "folder link" << "符号链接";
    QTest::newRow("the folder replaced by a link") << "folder replaced" << "被替换";
    QTest::newRow("a folder under the name") << "folder" << "不是普通文件";
}

void TestExport::writerStaysInItsFolder()
{
    QFETCH(QString, plant);
    QFETCH(QString, told);
    // Each row gets its own top folder with out and elsewhere side by side, plus a file in
    // elsewhere that must keep its bytes.
    QTemporaryDir top;
    QDir dir(top.path());
    QVERIFY(dir.mkdir(QStringLiteral("out")) && dir.mkdir(QStringLiteral("elsewhere")));
    const QString folder = dir.filePath(QStringLiteral("out"));
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    const QString precious = elsewhere + QStringLiteral("/precious.txt");
    QFile file(precious);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep me") == 7);
    file.close();

    // The writer is made before anything is planted, so every plant happens after the folder was
    // chosen; an empty problem() means the folder was accepted.
    FolderWriter writer(folder);
    QCOMPARE(writer.problem(), QString());
    const QString target = folder + QStringLiteral("/report.csv");
    // The plants are a link to the precious file, a link to a file in elsewhere that does not
    // exist yet, a link to elsewhere itself, out renamed to old with a link to elsewhere in its
    // place, or a directory named report.csv.
    if (plant == QLatin1String("file link"))
        QVERIFY(QFile::link(precious, target));
    else if (plant == QLatin1String("dangling link"))
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/report.csv"), target));
    else if (plant == QLatin1String("folder link"))
        QVERIFY(QFile::link(elsewhere, target));
    else if (plant == QLatin1String("folder replaced"))
        QVERIFY(dir.rename(QStringLiteral("out"), QStringLiteral("old")) && QFile::link(elsewhere, folder));
    else if (plant == QLatin1String("folder"))
        QVERIFY(dir.mkpath(target));

    // The callback gets the device and reports success through its return value. write returns an
    // empty string when the file was written, and otherwise a message naming the native path.
    const QString why = writer.write(QStringLiteral("report.csv"), [](QIODevice& out) { return out.write("new") == 3; });
    // Hidden and system entries are listed too, so a leftover temporary file in elsewhere would
    // fail the comparison.
    const QStringList left =
        QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QCOMPARE(left, QStringList{QStringLiteral("precious.txt")});
    QCOMPARE(fileBytes(precious), QByteArray("keep me"));
    if (told.isEmpty()) {
        QCOMPARE(why, QString());
        QCOMPARE(fileBytes(target), QByteArray("new"));
    } else {
        // Only the keyword and the path are checked, not the whole message.
        QVERIFY2(why.contains(told) && why.contains(QDir::toNativeSeparators(target)), qPrintable(why));
    }
    // No temporary file is left behind.
    const QString written = plant == QLatin1String("folder replaced") ? dir.filePath(QStringLiteral("old")) : folder;
    // For the replaced folder the renamed original must be empty; in every other row out holds
    // exactly one entry, either the report or what was planted.
    QCOMPARE(QDir(written).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).size(),
             plant == QLatin1String("folder replaced") ? 0 : 1);
}

// --export-csv onto a link planted where the file goes: refused, said so,
// and the file the link points to keeps its bytes.
void TestExport::csvExportRefusesALink()
{
    QTemporaryDir top;
    // The link is made at the very output path and points at precious in the same folder.
    const QString precious = top.filePath(QStringLiteral("precious.txt"));
    QFile file(precious);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep me") == 7);
    file.close();
    ReportRequest request;
    request.output = top.filePath(QStringLiteral("out.csv"));
    QVERIFY(QFile::link(precious, request.output));
    // runReport returns 1 when it refuses the output.
    QCOMPARE(runReport(request, m_database), 1);
    QCOMPARE(fileBytes(precious), QByteArray("keep me"));
    // The link itself is left in place, not replaced by a regular file.
    QVERIFY(QFileInfo(request.output).isSymLink());
}

// --until 9999-12-31 selects what --until 9999-12-30 does and the tests of
// that last day, whatever the time zone: the end of the day lies past what a
// time can be stored as, so that side is open.
void TestExport::lastDayOfTheCalendarIsADay_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("UTC") << QByteArray("UTC");
    QTest::newRow("Asia/Shanghai") << QByteArray("Asia/Shanghai");
    QTest::newRow("America/New_York") << QByteArray("America/New_York");
}

void TestExport::lastDayOfTheCalendarIsADay()
{
    QFETCH(QByteArray, zone);
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    QVERIFY(store.open().ok());
    QVERIFY(*store.addUser(QStringLiteral("甲"), QStringLiteral("h")) == Store::AddUserOutcome::Added);
    // Both tests complete at noon UTC, which stays on the same local day in each zone here: 07:00
    // in New York and 20:00 in Shanghai.
    for (const QDate day : {QDate(9999, 12, 30), QDate(9999, 12, 31)})
        QVERIFY(store.saveResult({QStringLiteral("甲"), {1, 9, 7, 2, 3, 5}, QStringLiteral("RIA"), {},
                                  QDateTime(day, QTime(12, 0), Qt::UTC)})
                    .ok());

    // TZ is restored before any check, so a failing check cannot leave later tests in the changed
    // zone.
    const QByteArray zoneBefore = qgetenv("TZ");
    qputenv("TZ", zone);
    // Until 30 December takes one test and until 31 December takes both; since 1 January of year 1
    // with no until takes both as well.
    const auto dayBefore = selectTests(store, TestFilter{{}, QDate(9999, 12, 30), false});
    const auto lastDay = selectTests(store, TestFilter{{}, QDate(9999, 12, 31), false});
    const auto fromFirstDay = selectTests(store, TestFilter{QDate(1, 1, 1), {}, false});
    qputenv("TZ", zoneBefore);
    // Each selectTests result must hold a value before its size is read.
    QVERIFY(dayBefore && lastDay && fromFirstDay);
    QCOMPARE(dayBefore->size(), size_t(1));
    QCOMPARE(lastDay->size(), size_t(2));
    QCOMPARE(fromFirstDay->size(), size_t(2));
}

// A completion time in any other form than the one the program stores, or a
// code that is not one or more arrangements of three RIASEC letters: the row
// is left out of the reports and told, and it is no student's latest.
void TestExport::damagedRowsAreLeftOutAndTold_data()
{
    QTest::addColumn<QVariant>("completed");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason");  // empty: the row is sound

    // The one accepted form: the date, T, a time with seconds, then Z.
    const QVariant later(QStringLiteral("2026-09-02T08:00:00Z"));
    const QString badTime = QStringLiteral("完成时间不是有效的 UTC 时间");
    const QString badCode = QStringLiteral("霍兰德代码不是 RIASEC 字母的排列");
    QTest::newRow("sound") << later << "RIA" << "";
    QTest::newRow("sound tie") << later << "RIA、RAI" << "";
    QTest::newRow("space for T") << QVariant("2026-09-02 08:00:00Z") << "RIA" << badTime;
    QTest::newRow("offset for Z") << QVariant("2026-09-02T16:00:00+08:00") << "RIA" << badTime;
    QTest::newRow("no seconds") << QVariant("2026-09-02T08:00Z") << "RIA" << badTime;
    QTest::newRow("month 13") << QVariant("2026-13-02T08:00:00Z") << "RIA" << badTime;
    QTest::newRow("24:00") << QVariant("2026-09-02T24:00:00Z") << "RIA" << badTime;
    QTest::newRow("a year past 9999") << QVariant("+10000-01-01T00:00:00Z") << "RIA" << badTime;
    // A null QString variant, so the column holds no time at all.
    QTest::newRow("no time") << QVariant(QMetaType(QMetaType::QString)) << "RIA" << badTime;
    // An integer rather than text.
    QTest::newRow("a number") << QVariant(20260902) << "RIA" << badTime;
    QTest::newRow("letter not in RIASEC") << later << "RIX" << badCode;
    QTest::newRow("letter twice") << later << "RRI" << badCode;
    QTest::newRow("two letters") << later << "RI" << badCode;
    QTest::newRow("lower case") << later << "ria" << badCode;
    QTest::newRow("no code") << later << "" << badCode;
    // Rejected as a bad code, so such text never reaches a CSV cell.
    QTest::newRow("a formula") << later << "=cmd|' /C calc'!A0" << badCode;
    // Every part of a tie must itself be a valid code.
    QTest::newRow("an empty code in a tie") << later << "RIA、" << badCode;
}

void TestExport::damagedRowsAreLeftOutAndTold()
{
    QFETCH(QVariant, completed);
    QFETCH(QString, code);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    Store store(StoreLocation::fromString(path));
    QVERIFY(store.open().ok());
    QVERIFY(*store.addUser(QStringLiteral("乙"), QStringLiteral("h")) == Store::AddUserOutcome::Added);
    // Both saves share one completion time; row 2 is then rewritten to a later time, or to the
    // damaged value under test.
    const QDateTime first(QDate(2026, 9, 1), QTime(8, 0), Qt::UTC);
    QVERIFY(store.saveResult({QStringLiteral("乙"), {1, 2, 3, 4, 9, 8}, QStringLiteral("SEC"), {}, first}).ok());
    QVERIFY(store.saveResult({QStringLiteral("乙"), {1, 9, 7, 2, 3, 5}, QStringLiteral("RIA"), {}, first}).ok());
    {
        RawSql raw(path);
        // Targets the second saved row, expected to carry id 2; the values are bound, not spliced
        // into the SQL text.
        QVERIFY(raw.exec(QStringLiteral("UPDATE \"测评记录\" SET \"完成时间\" = ?, \"代码\" = ? WHERE \"id\" = 2"),
                         {completed, code}));
    }

    std::vector<DamagedTest> damaged;
    // The third argument collects each left-out row with its id and reason.
    const auto tests = selectTests(store, TestFilter{}, &damaged);
    QVERIFY(tests);
    const auto latest = store.latestResults();
    QVERIFY(latest);
    // There is one user, so there is one latest result whichever row is damaged.
    QCOMPARE(latest->size(), size_t(1));
    if (reason.isEmpty()) {
        QCOMPARE(tests->size(), size_t(2));
        QCOMPARE(damaged.size(), size_t(0));
        // The sound rewrite is a day later than row 1, so it is the latest.
        QCOMPARE(latest->front().codeText, code);
        return;
    }
    QCOMPARE(tests->size(), size_t(1));
    QCOMPARE(tests->front().codeText, QStringLiteral("SEC"));
    QCOMPARE(damaged.size(), size_t(1));
    QCOMPARE(damaged.front().id, qint64(2));
    QCOMPARE(damaged.front().reason, reason);
    // The damaged row is skipped when the latest is found, so row 1 stands instead.
    QCOMPARE(latest->front().codeText, QStringLiteral("SEC"));
    // The message gives the count, then each row by id and user name with its reason.
    QCOMPARE(damagedRowsText(damaged),
             QStringLiteral("veldantis: 1 条测评记录已损坏，没有计入：\n  编号 2（乙）：%1\n").arg(reason));
}

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestExport)
#include "test_export.moc"
