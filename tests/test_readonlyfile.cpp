// The counselor's commands only read: they use a database file in WAL mode
// that their user may read but not write, in a folder they cannot write
// either, where the program would refuse to save a result. Run as root, each
// case forks a child that becomes the user nobody; run as anyone else, the
// files are made read-only instead.

#include "commandline.h"
#include "databaselocation.h"
#include "reportcommand.h"
#include "sqlfixture.h"
#include "store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace veldantis;

namespace {

constexpr uid_t NOBODY = 65534;

// Runs `body` as a user who may read but not write the folder and its
// files: its result, or a text saying why it could not run.
QString asReader(const QString& folder, const std::function<QString()>& body)
{
    const QByteArray native = QFile::encodeName(folder);
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        ::chmod(QFile::encodeName(dir.filePath(name)).constData(), 0444);
    ::chmod(native.constData(), 0555);
    if (::geteuid() != 0) {
        const QString result = body();
        ::chmod(native.constData(), 0755);
        return result;
    }
    int pipe[2];
    if (::pipe(pipe) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)
            ::_exit(3);
        // The report prints to stdout: not into the test's output.
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        const QByteArray result = body().toUtf8();
        ::write(pipe[1], result.constData(), size_t(result.size()));
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray result;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, n);
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(native.constData(), 0755);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the reader did not run");
    return QString::fromUtf8(result);
}

// A file of ours in WAL mode with one completed test, by the program.
bool makeStore(const QString& path, const QString& student)
{
    Store store(StoreLocation::fromString(path));
    return store.open().ok() && store.addUser(student, QStringLiteral("h"))
           && store.saveResult({student, {1, 2, 3, 4, 5, 6}, QStringLiteral("SAE"), {}, {}}).ok();
}

// What a counselor's command sees: the location check, then the store read
// only. "ok: <names>" or what went wrong.
QString readAsCounselor(const QString& path)
{
    const DatabaseLocation location = chooseDatabaseLocation({path, {}, {}, {}, true});
    if (!location.problem.isEmpty())
        return location.problem;
    Store store(StoreLocation::fromString(path), StoreAccess::ReadOnly);
    if (const StoreError e = store.open(); e.failed())
        return QStringLiteral("open: %1 %2").arg(int(e.reason)).arg(e.detail);
    const auto results = store.latestResults();
    if (!results)
        return QStringLiteral("read: %1").arg(results.error.detail);
    QStringList names;
    for (const StoredResult& r : *results)
        names << r.userName;
    // The whole command, as --summary runs it.
    ReportRequest summary;
    summary.kind = ReportRequest::Kind::Summary;
    if (const int code = runReport(summary, path); code != 0)
        return QStringLiteral("--summary exited with %1").arg(code);
    return QStringLiteral("ok: ") + names.join(u',');
}

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

class TestReadOnlyFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void closedLogFileIsReadWithoutWriting();
    void openLogIsReadToo();
    void windowStillRefusesAFileItCannotWrite();
};

void TestReadOnlyFile::closedLogFileIsReadWithoutWriting()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    QVERIFY(makeStore(path, QStringLiteral("甲")));
    // The last writer closed the file: its log is copied back and gone.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("holland.mdb")});
    const QByteArray before = fileBytes(path);

    QCOMPARE(asReader(dir.path(), [&] { return readAsCounselor(path); }), QStringLiteral("ok: 甲"));
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("holland.mdb")});
    QCOMPARE(fileBytes(path), before);
}

void TestReadOnlyFile::openLogIsReadToo()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    QVERIFY(makeStore(path, QStringLiteral("甲")));
    // A seat is in the middle of its day: 乙's result is only in the log.
    Store seat(StoreLocation::fromString(path));
    QVERIFY(seat.open().ok());
    QVERIFY(seat.addUser(QStringLiteral("乙"), QStringLiteral("h")));
    QVERIFY(seat.saveResult({QStringLiteral("乙"), {6, 5, 4, 3, 2, 1}, QStringLiteral("CRI"), {}, {}}).ok());
    QVERIFY(QFileInfo(path + QStringLiteral("-wal")).size() > 0);

    QCOMPARE(asReader(dir.path(), [&] { return readAsCounselor(path); }), QStringLiteral("ok: 甲,乙"));
}

void TestReadOnlyFile::windowStillRefusesAFileItCannotWrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("holland.mdb"));
    QVERIFY(makeStore(path, QStringLiteral("甲")));
    const QString problem =
        asReader(dir.path(), [&] { return chooseDatabaseLocation({path, {}, {}, {}, false}).problem; });
    QCOMPARE(problem, QStringLiteral("数据库文件 %1 是只读的，无法保存结果。").arg(path));
}

QTEST_GUILESS_MAIN(TestReadOnlyFile)
#include "test_readonlyfile.moc"
