// Which journal a database gets from the file system under its folder.

#include "filesystem.h"

#include <QTemporaryDir>
#include <QTest>

using namespace veldantis::fs;

// Declared so these enums can be test data columns and pass through QFETCH.
Q_DECLARE_METATYPE(veldantis::fs::Journal)
Q_DECLARE_METATYPE(veldantis::fs::JournalReason)

class TestFileSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void journalFollowsTheFolder_data();
    void journalFollowsTheFolder();
    void localFolderGetsTheLog();
};

void TestFileSystem::journalFollowsTheFolder_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<Journal>("journal");
    QTest::addColumn<QString>("described");
    // Shared by every network row, and each of those rows gets the rollback journal.
    const QString network = QStringLiteral("rollback journal (network file system)");
    QTest::newRow("ext4") << qint64(0xEF53) << true << Journal::WriteAhead << "WAL";
    QTest::newRow("tmpfs") << qint64(0x01021994) << true << Journal::WriteAhead << "WAL";
    QTest::newRow("NFS") << qint64(0x6969) << true << Journal::Rollback << network;
    QTest::newRow("SMB") << qint64(0x517B) << true << Journal::Rollback << network;
    QTest::newRow("CIFS") << qint64(0xFF534D42) << true << Journal::Rollback << network;
    QTest::newRow("SMB2") << qint64(0xFE534D42) << true << Journal::Rollback << network;
    // A writable flag of false turns even a local type to Rollback, and the description gives the
    // folder as the reason.
    QTest::newRow("read-only local folder")
        << qint64(0xEF53) << false << Journal::Rollback
        << "rollback journal (the folder cannot hold -wal and -shm files)";
}

void TestFileSystem::journalFollowsTheFolder()
{
    QFETCH(qint64, type);
    QFETCH(bool, writable);
    QFETCH(Journal, journal);
    QFETCH(QString, described);
    // chooseJournal takes the type number and writability as given, so the rows need no real file
    // system.
    const JournalChoice choice = chooseJournal(type, writable);
    QCOMPARE(choice.journal, journal);
    QCOMPARE(describe(choice), described);
}

// The system's answer for a temporary folder, wherever the tests run, is a
// decision with its reason.
void TestFileSystem::localFolderGetsTheLog()
{
    QTemporaryDir dir;
    const JournalChoice choice = journalFor(dir.path());
    QVERIFY(choice.reason != JournalReason::Unknown);
    // The journal is WriteAhead exactly when the reason is Local.
    QCOMPARE(choice.journal == Journal::WriteAhead, choice.reason == JournalReason::Local);
    // A path that does not exist gives Unknown.
    QCOMPARE(journalFor(dir.filePath(QStringLiteral("missing"))).reason, JournalReason::Unknown);
}

QTEST_GUILESS_MAIN(TestFileSystem)
#include "test_filesystem.moc"
