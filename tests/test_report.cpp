// The PDF report: its file name, what poppler's tools find in it, how it
// flows onto pages, failed saves and the export of every student's report.

#include "content.h"
#include "reportfile.h"
#include "sqlfixture.h"
#include "store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;

namespace {

// Takes six scores in the order the name gives; the test note "R 9, I 7, S 5" for {1, 9, 7, 2, 5,
// 3} bears this order out.
Scores scoresCRIESA(std::array<int, TYPE_COUNT> values)
{
    Scores scores;
    scores.values = values;
    return scores;
}

// Report input completed on 2026-03-09 at 14:05, which the PDF text is searched for. Each
// candidate code gets two made-up occupations, "职业<code>甲" and "职业<code>乙", so a test can find one
// code's list in the PDF, e.g. 职业RAI乙.
ReportInput fixtureInput(const QString& name, const Scores& scores)
{
    ReportInput input{ResultRecord::fromScores(name, scores), QDateTime(QDate(2026, 3, 9), QTime(14, 5)),
                      QDate(2026, 3, 10), {}};
    for (const QString& code : input.record.ranking.candidateCodes)
        input.occupations.push_back({code, {QStringLiteral("职业%1甲").arg(code), QStringLiteral("职业%1乙").arg(code)}});
    return input;
}

// The input with the occupations the program ships for every candidate code.
ReportInput seededInput(const QString& name, const Scores& scores)
{
    ReportInput input{ResultRecord::fromScores(name, scores), QDateTime(QDate(2026, 3, 9), QTime(14, 5)),
                      QDate(2026, 3, 10), {}};
    // If the resource cannot be opened, the input comes back with no occupations, and the checks
    // that need seeded rows then fail.
    QFile seed(QStringLiteral(":/seed/occupations.tsv"));
    if (!seed.open(QIODevice::ReadOnly))
        return input;
    QHash<QString, QStringList> rows;
    // Each line is trimmed and split on tabs. Only lines with exactly two fields count, and
    // several lines for the same code add up in file order.
    for (const QString& line : QString::fromUtf8(seed.readAll()).split(u'\n')) {
        const QStringList fields = line.trimmed().split(u'\t');
        if (fields.size() == 2)
            rows[fields[0]] << fields[1];
    }
    for (const QString& code : input.record.ranking.candidateCodes)
        input.occupations.push_back({code, rows.value(code)});
    return input;
}

// `store` with one completed test for each of `names`, in order,
// all on one day.
bool storeWithTests(Store& store, const QStringList& names)
{
    // Stops at the first failure. Each name gets password "h" and one result with scores {1, 9, 7,
    // 2, 3, 5} and code RIA, completed at 06:05 UTC on 2026-03-09.
    if (store.open().failed())
        return false;
    const QDateTime day(QDate(2026, 3, 9), QTime(6, 5), Qt::UTC);
    for (const QString& name : names) {
        if (!store.addUser(name, QStringLiteral("h"))
            || store.saveResult({name, {1, 9, 7, 2, 3, 5}, QStringLiteral("RIA"), {}, day}).failed())
            return false;
    }
    return true;
}

QStringList filesIn(const QString& folder)
{
    // Hidden and system entries are listed too, so a leftover dot or temporary file shows up. The
    // list is sorted so tests can compare it with a sorted expectation.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    files.sort();
    return files;
}

// Runs a poppler tool on `pdf`; empty when it failed.
QString poppler(const QString& tool, const QStringList& arguments)
{
    // Waits up to 60 seconds. A tool that cannot start, times out or exits non-zero yields an
    // empty string, so the contains() checks that follow fail.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class TestReport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A QSKIP in initTestCase skips every test of the class, so the whole class is skipped if any
    // of the three tools is missing.
    void initTestCase()
    {
        for (const char* tool : {"pdftotext", "pdffonts", "pdfinfo"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("poppler-utils is not installed");
        }
    }

    // Expected names are the prefix, the cleaned user name, the ISO date and an optional "_tag"
    // after the date, then ".pdf".
    void fileName_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("expected");
        QTest::newRow("chinese name") << QStringLiteral("张小明") << QString()
                                      << QStringLiteral("霍兰德测评_张小明_2026-03-09.pdf");
        QTest::newRow("path characters") << QStringLiteral("a/b\\c:d*e?f\"g<h>i|j") << QString()
                                         << QStringLiteral("霍兰德测评_a_b_c_d_e_f_g_h_i_j_2026-03-09.pdf");
        // Tab, newline and DEL each become an underscore. The trailing DEL gives "z_", and the
        // separator before the date makes it "z__".
        QTest::newRow("control characters") << QStringLiteral("x\ty\nz\x7f") << QString()
                                            << QStringLiteral("霍兰德测评_x_y_z__2026-03-09.pdf");
        // Spaces and dots inside the name are left as they are.
        QTest::newRow("dots and spaces kept") << QStringLiteral("李 四.2") << QString()
                                              << QStringLiteral("霍兰德测评_李 四.2_2026-03-09.pdf");
        QTest::newRow("with the user id") << QStringLiteral("李雷/1") << QStringLiteral("12")
                                          << QStringLiteral("霍兰德测评_李雷_1_2026-03-09_12.pdf");
        // 255 bytes at most: 16 + 73 x 3 + 3 + 15 = 253; no character is cut in two.
        QTest::newRow("too long: cut") << QString(100, u'名') << QString()
                                       << QStringLiteral("霍兰德测评_%1…_2026-03-09.pdf").arg(QString(73, u'名'));
        // The "_123" tag adds 4 bytes: 16 + 72 × 3 + 3 + 15 + 4 = 254, while 73 characters would
        // make 257.
        QTest::newRow("too long with the id") << QString(100, u'名') << QStringLiteral("123")
                                              << QStringLiteral("霍兰德测评_%1…_2026-03-09_123.pdf").arg(QString(72, u'名'));
        // Each emoji is 4 bytes in UTF-8: 16 + 55 × 4 + 3 + 15 = 254, while 56 would make 258. The
        // cut falls between whole characters.
        QTest::newRow("too long, four-byte characters")
            << QStringLiteral("😀").repeated(100) << QString()
            << QStringLiteral("霍兰德测评_%1…_2026-03-09.pdf").arg(QStringLiteral("😀").repeated(55));
        // 16 + 224 + 15 = 255 bytes exactly, so nothing is cut and no ellipsis is added; a 225th x
        // would be cut.
        QTest::newRow("just fits: kept whole") << QString(224, u'x') << QString()
                                               << QStringLiteral("霍兰德测评_%1_2026-03-09.pdf").arg(QString(224, u'x'));
    }
    void fileName()
    {
        QFETCH(QString, userName);
        QFETCH(QString, tag);
        QFETCH(QString, expected);
        const QString name = reportFileName(userName, QDate(2026, 3, 9), tag);
        QCOMPARE(name, expected);
        // The limit is checked in UTF-8 bytes for every row, not in QChar units.
        QVERIFY(name.toUtf8().size() <= 255);
    }

    // A tie of I and A under R: two codes. Everything a reader searches for
    // is real text, every font is embedded, the page is A4.
    void pdfHoldsTextInEmbeddedFonts()
    {
        const ReportInput input = fixtureInput(QStringLiteral("王小丽"), scoresCRIESA({1, 9, 6, 2, 3, 6}));
        QCOMPARE(input.record.ranking.candidateCodes.size(), 2);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        // An empty string means the save worked; on failure it holds a message that names the
        // path.
        QCOMPARE(saveReport(path, input), QString());

        // "-" makes pdftotext write to standard output, which poppler() captures.
        const QString text = poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("王小丽")), qPrintable(text));
        QVERIFY(text.contains(input.record.codeText()));
        QVERIFY(text.contains(QStringLiteral("职业RAI乙")));
        QVERIFY(text.contains(QStringLiteral("2026-03-09 14:05")));
        // Only the first 12 characters of R's trait text are searched, as extractable text.
        const QString traits = typeDescription(QLatin1Char('R'), TypeColumn::Traits).left(12);
        QVERIFY2(text.contains(traits), qPrintable(traits));
        QVERIFY(text.contains(QStringLiteral("不是你的能力")));
    }

    void pages_data()
    {
        QTest::addColumn<Scores>("scores");
        QTest::addColumn<int>("codes");
        QTest::addColumn<int>("pages");
        // R 9, I 7 and A 5 are all distinct, so there is one code and one page.
        QTest::newRow("one code") << scoresCRIESA({1, 9, 7, 2, 3, 5}) << 1 << 1;
        QTest::newRow("two codes") << scoresCRIESA({1, 9, 6, 2, 3, 6}) << 2 << 2;
        // Four letters tie at 8, and ordered picks of three give 4 × 3 × 2 = 24 codes; six equal
        // scores give 6 × 5 × 4 = 120. Both must fit on two pages.
        QTest::newRow("four tied for first") << scoresCRIESA({2, 8, 8, 8, 8, 1}) << 24 << 2;
        QTest::newRow("every score equal") << scoresCRIESA({5, 5, 5, 5, 5, 5}) << 120 << 2;
    }
    void pages()
    {
        QFETCH(Scores, scores);
        QFETCH(int, codes);
        QFETCH(int, pages);
        ReportInput input = seededInput(QStringLiteral("赵六"), scores);
        QCOMPARE(input.record.ranking.candidateCodes.size(), codes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(saveReport(path, input), QString());

        
        const QString info = poppler(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        // The count must be followed by a newline, so an expected 2 cannot match "20".
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));

        // pdffonts starts with a header line and a dashed line, which mid(2) skips, so more than
        // two lines means at least one font row.
        const QStringList fonts = poppler(QStringLiteral("pdffonts"), {path}).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(fonts.size() > 2, "no font at all");
        for (const QString& row : fonts.mid(2)) {
            // name type encoding emb sub uni object ID
            const QStringList fields = row.split(u' ', Qt::SkipEmptyParts);
            // The object ID takes two fields, so "emb" is the fifth field from the end. Counting
            // from the end keeps font names that contain spaces from shifting it.
            QVERIFY2(fields.size() >= 7 && fields.at(fields.size() - 5) == QLatin1String("yes"), qPrintable(row));
            QVERIFY2(!row.contains(QLatin1String("Type 3")), qPrintable(row));
        }
    }

    // Equal scores share their place, and the report says what the screen
    // says about ties and a flat profile; many codes come compactly, every
    // occupation once.
    void flatProfileIsToldAsSuch()
    {
        const ReportInput input = seededInput(QStringLiteral("钱七"), scoresCRIESA({5, 5, 5, 5, 5, 5}));
        // Without 120 codes and a non-empty first list, the once-only count below would prove
        // nothing.
        QVERIFY(input.occupations.size() == 120 && !input.occupations.first().rows.isEmpty());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(saveReport(path, input), QString());
        // Newlines are removed so phrases wrapped across lines still match.
        const QString text = poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).remove(u'\n');
        QVERIFY2(text.contains(QStringLiteral("并列第1位")), qPrintable(text));
        // No "第1位" may follow a full-width space, so every first place appears in its tied form.
        QVERIFY(!text.contains(QStringLiteral("　第1位")));
        QVERIFY(text.contains(QStringLiteral("共120个代码")));
        QVERIFY(text.contains(QStringLiteral("结果没有明显指向某一类型")));
        QVERIFY(text.contains(QStringLiteral("得分相同")));
        QVERIFY(text.contains(QStringLiteral("你最突出的是传统型（C）")));
        // Takes the text before the first "、" of the first code's first occupation row. With 120
        // codes it must still appear exactly once.
        const QString job = input.occupations.first().rows.first().section(QStringLiteral("、"), 0, 0);
        QCOMPARE(text.count(job), 1);
    }

    void oneCodeInPlainWords()
    {
        // R 9, I 7, S 5: one code, its letters and its occupations explained.
        const ReportInput input = seededInput(QStringLiteral("孙八"), scoresCRIESA({1, 9, 7, 2, 5, 3}));
        // {1, 9, 7, 2, 5, 3} gives R 9, I 7 and S 5 with no ties.
        QCOMPARE(input.record.codeText(), QStringLiteral("RIS"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        QCOMPARE(saveReport(path, input), QString());
        const QString text = poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")}).remove(u'\n');
        QVERIFY2(text.contains(QStringLiteral("你最突出的是现实型（R）：")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("其次是研究型（I）：")));
        QVERIFY2(text.contains(QStringLiteral("钻研分析（I）和帮助他人（S）。")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("第1位")));
        QVERIFY(!text.contains(QStringLiteral("并列")));
        QVERIFY(!text.contains(QStringLiteral("注意：")));  // no tie, not flat
    }

    void failedSaveLeavesNoFile_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("readOnly");
        // Three ways to fail: the parent folder is missing, the parent path is a regular file, or
        // the parent is read-only.
        QTest::newRow("missing folder") << QStringLiteral("gone") << false;
        QTest::newRow("a file where the folder should be") << QStringLiteral("plain.txt") << false;
        QTest::newRow("read-only folder") << QStringLiteral("locked") << true;
    }
    void failedSaveLeavesNoFile()
    {
        QFETCH(QString, folder);
        QFETCH(bool, readOnly);
        QTemporaryDir dir;
        const QDir top(dir.path());
        if (folder == QLatin1String("plain.txt")) {
            // Creates an empty file where the target folder's name is, so writing report.pdf
            // beneath it must fail.
            QFile file(top.filePath(folder));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        if (readOnly) {
            QVERIFY(top.mkdir(folder));
            // Owner read and execute only. A user that can still write there (root) makes the case
            // untestable, so it is skipped.
            QFile::setPermissions(top.filePath(folder), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (QFileInfo(top.filePath(folder)).isWritable())
                QSKIP("this user writes into read-only folders (root)");
        }
        // After the failed save the top listing must be identical, which shows that no partial or
        // temporary file was left behind.
        const QStringList before = top.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QString path = top.filePath(folder + QStringLiteral("/report.pdf"));

        const QString problem = saveReport(path, fixtureInput(QStringLiteral("赵六"), scoresCRIESA({1, 9, 7, 2, 3, 5})));
        // The message must contain the path written with native separators.
        QVERIFY2(problem.contains(QDir::toNativeSeparators(path)), qPrintable(problem));
        QCOMPARE(top.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        if (readOnly) {
            QCOMPARE(QDir(top.filePath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
            // Gives back owner write permission before the temporary folder is removed.
            QFile::setPermissions(top.filePath(folder),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
    }

    // Two students finished, one did not, one finished before the record of
    // completed tests was kept: three files in a folder that did not exist,
    // named by student and the day of completion, or of the export where
    // that is not known.
    void exportWritesOneReportPerCompletedTest()
    {
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("holland.mdb"));
        Store store(StoreLocation::fromString(database));
        QVERIFY(store.open().ok());
        // Four users; 乙 never gets a result, so no report is expected for 乙.
        for (const char* name : {"甲", "乙", "丙", "丁"})
            QVERIFY(store.addUser(QString::fromUtf8(name), QStringLiteral("h")));
        const QDateTime early(QDate(2026, 3, 9), QTime(14, 5), Qt::UTC);
        const QDateTime late(QDate(2026, 4, 20), QTime(8, 40), Qt::UTC);
        QVERIFY(store.saveResult({QStringLiteral("甲"), {5, 5, 5, 5, 5, 5}, QStringLiteral("CRI"), {}, early}).ok());
        // 甲 has two results. The later one, in April, must name the file, and its time and code
        // RIA must appear in the text.
        QVERIFY(store.saveResult({QStringLiteral("甲"), {1, 9, 7, 2, 3, 5}, QStringLiteral("RIA"), {}, late}).ok());
        QVERIFY(store.saveResult({QStringLiteral("丙"), {5, 5, 5, 5, 5, 5}, QStringLiteral("CRI"), {}, early}).ok());
        {
            QSqlQuery q(store.connection());
            // Sets 丁's score and code straight on the user row without saveResult. The export must
            // still write 丁 a report, dated with the export day 2026-06-01, with 未记录 in the text.
            QVERIFY(q.exec(QStringLiteral("UPDATE \"用户\" SET \"C\" = 9, \"Result\" = 'CRI' WHERE name = '丁'")));
        }

        // A nested folder that does not exist yet; exportReports has to create it.
        const QString folder = dir.filePath(QStringLiteral("班级/三班"));
        const ExportOutcome outcome = exportReports(store, folder, QDate(2026, 6, 1));
        QVERIFY(outcome.storeError.ok());
        QCOMPARE(outcome.problem, QString());
        QCOMPARE(outcome.written, 3);
        // The stored times are UTC, and the expected file date is the local date, which can fall
        // on another day.
        const auto day = [](const QDateTime& t) { return t.toLocalTime().date().toString(Qt::ISODate); };
        const QString fileOfA = QStringLiteral("霍兰德测评_甲_%1.pdf").arg(day(late));
        QStringList expected{QStringLiteral("霍兰德测评_丙_%1.pdf").arg(day(early)),
                             QStringLiteral("霍兰德测评_丁_2026-06-01.pdf"), fileOfA};
        expected.sort();
        QStringList files = QDir(folder).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files, expected);

        const QString text = poppler(QStringLiteral("pdftotext"), {QDir(folder).filePath(fileOfA), QStringLiteral("-")});
        QVERIFY2(text.contains(late.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("RIA")));
        const QString legacy = poppler(QStringLiteral("pdftotext"),
                                       {QDir(folder).filePath(QStringLiteral("霍兰德测评_丁_2026-06-01.pdf")),
                                        QStringLiteral("-")});
        QVERIFY2(legacy.contains(QStringLiteral("2026-06-01")), qPrintable(legacy));
        QVERIFY(legacy.contains(QStringLiteral("未记录")));
    }

    // Names that would make the same file, as such or letter case aside (FAT
    // and SMB folders): every report still has a file of its own, named with
    // the user id, and the count is the files written.
    void exportGivesEveryReportItsOwnFile()
    {
        QTemporaryDir dir;
        Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
        // The first three names all clean to "李雷_1", and Tom and TOM differ only in letter case.
        // Only 韩梅梅 has a file name no other user shares.
        const QStringList names{QStringLiteral("李雷/1"), QStringLiteral("李雷_1"), QStringLiteral("李雷:1"),
                                QStringLiteral("Tom"), QStringLiteral("TOM"), QStringLiteral("韩梅梅")};
        QVERIFY(storeWithTests(store, names));
        const QString folder = dir.filePath(QStringLiteral("reports"));
        const ExportOutcome outcome = exportReports(store, folder, QDate(2026, 6, 1));
        QCOMPARE(outcome.problem, QString());
        QCOMPARE(outcome.written, names.size());
        const QString day = QDateTime(QDate(2026, 3, 9), QTime(6, 5), Qt::UTC).toLocalTime().date().toString(Qt::ISODate);
        QStringList expected{QStringLiteral("霍兰德测评_韩梅梅_%1.pdf").arg(day)};
        // Assumes users get ids 1 to 6 in the order added. Users 1 to 5 collide, so each gets the
        // name, the date and then its id.
        for (int id = 1; id <= 5; ++id)  // users 1 to 5 share a name with another
            expected << QStringLiteral("霍兰德测评_%1_%2_%3.pdf").arg(id <= 3 ? QStringLiteral("李雷_1") : names.at(id - 1), day).arg(id);
        expected.sort();
        QCOMPARE(filesIn(folder), expected);
    }

    // A name too long for a file name gets a shortened one; the reports after
    // it are written all the same.
    void tooLongNameDoesNotStopTheExport()
    {
        QTemporaryDir dir;
        Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
        const QString longName = QString(120, u'名');
        // 120 three-byte characters give 16 + 360 + 15 bytes, well over 255, so the name is cut
        // with an ellipsis. 乙, after it, must still get a file.
        QVERIFY(storeWithTests(store, {QStringLiteral("甲"), longName, QStringLiteral("乙")}));
        const QString folder = dir.filePath(QStringLiteral("reports"));
        const ExportOutcome outcome = exportReports(store, folder, QDate(2026, 6, 1));
        QCOMPARE(outcome.problem, QString());
        QCOMPARE(outcome.written, 3);
        const QStringList files = filesIn(folder);
        QCOMPARE(files.size(), 3);
        QCOMPARE(files.filter(QStringLiteral("名名…_")).size(), 1);
        QCOMPARE(files.filter(QStringLiteral("_乙_")).size(), 1);
    }

    // A link planted in the folder under a report's name is refused, and the
    // file it points to, outside the folder, keeps every byte.
    void exportNeverWritesThroughALink()
    {
        QTemporaryDir dir;
        Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
        QVERIFY(storeWithTests(store, {QStringLiteral("甲")}));
        const QString outside = dir.filePath(QStringLiteral("precious.txt"));
        QFile precious(outside);
        QVERIFY(precious.open(QIODevice::WriteOnly));
        precious.write("keep me");
        precious.close();
        const QString folder = dir.filePath(QStringLiteral("reports"));
        QVERIFY(QDir().mkpath(folder));
        const QString day = QDateTime(QDate(2026, 3, 9), QTime(6, 5), Qt::UTC).toLocalTime().date().toString(Qt::ISODate);
        const QString link = QDir(folder).filePath(QStringLiteral("霍兰德测评_甲_%1.pdf").arg(day));
        // A symbolic link sits at exactly the name 甲's report would get, pointing at a file
        // outside the folder.
        QVERIFY(QFile::link(outside, link));

        const ExportOutcome outcome = exportReports(store, folder, QDate(2026, 6, 1));
        // The problem mentions 符号链接, and nothing counts as written.
        QVERIFY2(outcome.problem.contains(QStringLiteral("符号链接")), qPrintable(outcome.problem));
        QCOMPARE(outcome.written, 0);
        QCOMPARE(fileBytes(outside), QByteArray("keep me"));
        QVERIFY(QFileInfo(link).isSymLink());
        // filesIn lists hidden files too, so a leftover temporary file would make the count 2.
        QCOMPARE(filesIn(folder).size(), 1);  // the link alone: no temporary file left behind
    }
};

QTEST_MAIN(TestReport)
#include "test_report.moc"
