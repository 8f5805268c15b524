#include "sharedfolder.h"
#include "store.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace veldantis;

// A room's shared folder (setgid, group-writable) gets a database file the
// whole group can write, with its journal, even under a private umask; an
// ordinary folder keeps the file the owner's.
class TestSharedFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newDatabase_data();
    void newDatabase();
};

void TestSharedFolder::newDatabase_data()
{
    QTest::addColumn<bool>("setgid");
    QTest::newRow("a shared (setgid) folder") << true;
    QTest::newRow("an ordinary folder") << false;
}

void TestSharedFolder::newDatabase()
{
    QFETCH(bool, setgid);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("shared"));
    QVERIFY(QDir().mkpath(folder));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), setgid ? 02775 : 0755), 0);
    QCOMPARE(isSharedFolder(folder), setgid);

    const mode_t previous = ::umask(077);  // the most private an account may have
    const QString path = folder + QStringLiteral("/holland.mdb");
    {
        Store store(StoreLocation::fromString(path));
        QVERIFY(store.open().ok());
        QCOMPARE(store.addUser(QStringLiteral("张三"), QStringLiteral("x")).error.ok(), true);
        // Whatever journal the store keeps beside the file has its permissions.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            const QFileInfo journal(path + QLatin1String(suffix));
            if (journal.exists())
                QCOMPARE(bool(journal.permissions() & QFileDevice::WriteGroup), setgid);
        }
    }
    ::umask(previous);
    const QFileInfo file(path);
    QCOMPARE(bool(file.permissions() & QFileDevice::WriteGroup), setgid);
    QVERIFY(file.permissions() & QFileDevice::WriteOwner);
    QVERIFY(!(file.permissions() & QFileDevice::WriteOther));
    QCOMPARE(file.groupId(), QFileInfo(folder).groupId());
}

QTEST_GUILESS_MAIN(TestSharedFolder)
#include "test_sharedfolder.moc"
