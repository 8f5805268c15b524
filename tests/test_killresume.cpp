// A seat killed with SIGKILL while it keeps answers: after it, the store
// holds exactly the answers whose saving had returned, and is intact. The
// answers were kept in the write-ahead log, which the dead seat leaves
// beside the file; opening the file again takes them from there.

#include "filesystem.h"
#include "progress.h"
#include "scoringkey.h"
#include "store.h"

#include <QFileInfo>

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;

namespace {

Answer writerAnswer(int n)
{
    return n % 3 == 0 ? Answer::No : Answer::Yes;
}

// Answers 1 .. count as the writer gives them.
StoredAnswers writerRun(int count)
{
    StoredAnswers answers;
    for (int n = 1; n <= count; ++n)
        answers[n] = writerAnswer(n) == Answer::Yes;
    return answers;
}

QString integrityOf(const QString& path)
{
    QString verdict;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("integrity"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                verdict = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("integrity"));
    return verdict;
}

class Writer {
public:
    Writer(const QString& path, const char* mode)
    {
        m_process.start(QStringLiteral(ANSWER_WRITER), {path, QLatin1String(mode)});
    }
    ~Writer()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    // The next count the writer printed; -1 when it stopped printing.
    int nextCount()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000))
                return -1;
        return m_process.readLine().trimmed().toInt();
    }
    void goOn() { m_process.write("\n"); }
    // SIGKILL; afterwards the last count it had printed.
    int kill(int lastSeen)
    {
        m_process.kill();
        m_process.waitForFinished();
        for (const QByteArray& line : m_process.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                lastSeen = line.trimmed().toInt();
        return lastSeen;
    }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};

// What a seat killed in the middle leaves beside the file: the log, with
// the answers not yet copied into the file, where the folder takes one.
void checkLogLeftBehind(const QString& path)
{
    if (fs::journalFor(QFileInfo(path).absolutePath()).journal != fs::Journal::WriteAhead)
        return;
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);
}

// The answers a new seat finds in the file, read through the program.
StoredAnswers keptAnswers(const QString& path)
{
    Store store(StoreLocation::fromString(path));
    if (store.open().failed())
        return {{-1, false}};
    const auto kept = readProgress(store, QStringLiteral("student"));
    return kept ? *kept : StoredAnswers{{-1, false}};
}

}  // namespace

class TestKillResume : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedBetweenAnswers_data();
    void killedBetweenAnswers();
    void killedAtAnyMoment_data();
    void killedAtAnyMoment();
};

void TestKillResume::killedBetweenAnswers_data()
{
    QTest::addColumn<int>("answered");
    QTest::newRow("after the first") << 1;
    QTest::newRow("in the middle") << 23;
    QTest::newRow("after the 59th") << 59;
}

void TestKillResume::killedBetweenAnswers()
{
    QFETCH(int, answered);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    {
        Writer writer(path, "step");
        for (int n = 1; n <= answered; ++n) {
            QCOMPARE(writer.nextCount(), n);
            if (n < answered)
                writer.goOn();
        }
        writer.kill(answered);
    }
    checkLogLeftBehind(path);
    QCOMPARE(keptAnswers(path), writerRun(answered));
    QCOMPARE(integrityOf(path), QStringLiteral("ok"));
}

void TestKillResume::killedAtAnyMoment_data()
{
    QTest::addColumn<int>("changesSeen");
    QTest::newRow("first pass") << 40;
    QTest::newRow("going back") << 90;
    QTest::newRow("third pass") << 200;
}

void TestKillResume::killedAtAnyMoment()
{
    QFETCH(int, changesSeen);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    int last = -1;
    {
        Writer writer(path, "run");
        for (int i = 0; i < changesSeen; ++i) {
            last = writer.nextCount();
            QVERIFY2(last >= 0, qPrintable(writer.errors()));
        }
        // The writer is still writing: the kill lands wherever it is.
        last = writer.kill(last);
    }
    checkLogLeftBehind(path);
    const StoredAnswers kept = keptAnswers(path);
    // The change in flight when it died is there entirely or not at all.
    const int count = int(kept.size());
    QVERIFY2(qAbs(count - last) <= 1, qPrintable(QStringLiteral("%1 kept, %2 reported").arg(count).arg(last)));
    QCOMPARE(kept, writerRun(count));
    QCOMPARE(integrityOf(path), QStringLiteral("ok"));
}

QTEST_GUILESS_MAIN(TestKillResume)
#include "test_killresume.moc"
