// A computer room, or a district, against one PostgreSQL server: N seats
// (default 40) register, log in (look the name up) and save a result at the
// same moment, each seat as its own process (--processes: the real shape,
// one connection each, as a pooler sees them) or as a thread. Afterwards the
// rows of this run are counted on the owner's connection: none lost, no name
// twice, every result and every record stored. Prints students/s and the
// p50/p95/p99 of each operation.
//
//   bench_seats --database postgresql://veldantis_seat@/veldantis?host=/tmp/x
//               [--count-database postgresql://owner@/veldantis?host=/tmp/x]
//               [--seats 40] [--rounds 5] [--processes]
//
// The database must have been set up with veldantis --init-server; the
// count needs a role that reads 用户 and 测评记录 (the owner), by default
// the --database address.

#include "sql.h"
#include "store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

using namespace veldantis;

namespace {

// One Argon2id hash and one key computed beforehand: the server's work is
// measured, not the seat's.
const QString HASH = QStringLiteral("$argon2id$v=19$m=65536,t=3,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2g");
// The same fixed key, 16 and 32 bytes of repeated letters, goes with every student; only the names
// keep the rows of a run apart.
const StudentKey KEY{QByteArray(16, 's'), QByteArray(32, 'k')};

// Times are in milliseconds, one entry per student in each of the three vectors. failures counts
// rounds that went wrong, plus whole seats that could not connect or did not exit normally.
struct SeatTimes {
    std::vector<double> registration, login, save;
    int failures = 0;
    bool opened = false;

    // Appends another seat's samples. The order across seats does not matter, because percentile
    // sorts its own copy.
    void add(const SeatTimes& other)
    {
        registration.insert(registration.end(), other.registration.begin(), other.registration.end());
        login.insert(login.end(), other.login.begin(), other.login.end());
        save.insert(save.end(), other.save.begin(), other.save.end());
        failures += other.failures;
    }
};

// Nearest-rank percentile on a sorted copy (the vector is taken by value): the index is
// round(p·(n−1)), capped at n−1. With 200 samples, p95 picks index 189, since 0.95·199 = 189.05,
// plus 0.5, truncates to 189. An empty list reports 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

// The run tag, the seat and the round: seat 7's round 3 in run b0000002a- is b0000002a-7-3. The
// dash keeps seat 1 round 12 apart from seat 11 round 2.
QString studentName(const QString& run, int seat, int round)
{
    return run + QString::number(seat) + u'-' + QString::number(round);
}

// One seat's students, on a store already open.
void runSeat(Store& store, const QString& run, int seat, int rounds, SeatTimes& t)
{
    // Each round registers, looks up and saves one new student, in that order. Each call is timed
    // on its own and recorded even when it fails, so the percentiles include failed calls.
    for (int round = 0; round < rounds; ++round) {
        const QString name = studentName(run, seat, round);
        QElapsedTimer clock;
        clock.start();
        const auto added = store.addUser(name, HASH, KEY);
        t.registration.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const auto found = store.findUser(name);
        t.login.push_back(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const StoreError saved = store.saveResult({name, {1, 2, 3, 4, 5, 6}, QStringLiteral("ASE"), {}, {}});
        t.save.push_back(double(clock.nsecsElapsed()) / 1e6);
        // A round counts once as failed if any step errs, if registration ends in any outcome but
        // Added, or if the lookup finds nobody. The printed message is that of the first call that
        // returned an error.
        if (!added || *added != Store::AddUserOutcome::Added || !found || !*found || saved.failed()) {
            ++t.failures;
            const StoreError& e = !added ? added.error : !found ? found.error : saved;
            std::fprintf(stderr, "seat %d: %s\n", seat, e.detail.toUtf8().constData());
        }
    }
}

// A seat as a child process: "ready" once connected, then waits for a line
// on standard input, runs, and prints its times.
int childSeat(const QString& uri, const QString& run, int seat, int rounds)
{
    // The child opens its own connection before it says ready, so the parent's clock never
    // includes connecting.
    Store store(StoreLocation::fromString(uri));
    const StoreError opened = store.open();
    // Flushed at once because standard output into a pipe is buffered, and the parent waits for
    // this line before it sends go.
    std::printf(opened.ok() ? "ready\n" : "failed %s\n", opened.detail.toUtf8().constData());
    std::fflush(stdout);
    // The child waits for go even when it failed to open, then exits 1 without printing times; the
    // parent has already counted its rounds as failed.
    std::string go;
    std::getline(std::cin, go);
    if (opened.failed())
        return 1;
    SeatTimes t;
    runSeat(store, run, seat, rounds, t);
    // One line of three numbers per round, then the failures line: the format that runProcesses
    // parses.
    for (size_t i = 0; i < t.save.size(); ++i)
        std::printf("%.3f %.3f %.3f\n", t.registration[i], t.login[i], t.save[i]);
    std::printf("failures %d\n", t.failures);
    return 0;
}

// Every child is started before any is waited on, so their connecting overlaps. seconds comes from
// a wall clock that starts only after every child has answered.
SeatTimes runProcesses(const QString& uri, const QString& run, int seats, int rounds, double& seconds)
{
    std::vector<std::unique_ptr<QProcess>> children;
    SeatTimes all;
    for (int seat = 0; seat < seats; ++seat) {
        auto child = std::make_unique<QProcess>();
        // The children's standard error passes through to ours, so per-seat messages appear as
        // they happen while standard output carries the protocol.
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--child"), QStringLiteral("--database"), uri, QStringLiteral("--run"), run,
                      QStringLiteral("--seat"), QString::number(seat), QStringLiteral("--rounds"),
                      QString::number(rounds)});
        children.push_back(std::move(child));
    }
    int ready = 0;
    for (auto& child : children) {
        // Waits up to 60 s per child for a full line. A child that said failed, timed out or died
        // counts all of its rounds as failures.
        while (!child->canReadLine() && child->waitForReadyRead(60000)) {
        }
        if (child->readLine().startsWith("ready"))
            ++ready;
        else
            all.failures += rounds;
    }
    if (ready < seats)
        std::fprintf(stderr, "bench_seats: %d of %d seats could not connect\n", seats - ready, seats);
    QElapsedTimer wall;
    wall.start();
    // go is written to every child, including those that failed to connect, so they exit too and
    // waitForFinished below returns.
    for (auto& child : children)
        child->write("go\n");
    for (auto& child : children)
        child->waitForBytesWritten();
    for (auto& child : children) {
        // A child that exits with code 1 still ends normally; only a crash or a kill adds a
        // failure here.
        child->waitForFinished(-1);
        if (child->exitStatus() != QProcess::NormalExit)
            ++all.failures;
        seconds = double(wall.nsecsElapsed()) / 1e9;  // the last seat's end
        // Lines of three cells are times, and a failures line adds the child's count. The empty
        // piece after the last newline matches neither.
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> cells = line.split(' ');
            if (cells.size() == 2 && cells[0] == "failures")
                all.failures += cells[1].toInt();
            else if (cells.size() == 3) {
                all.registration.push_back(cells[0].toDouble());
                all.login.push_back(cells[1].toDouble());
                all.save.push_back(cells[2].toDouble());
            }
        }
    }
    return all;
}

// Runs the seats as threads instead of processes. times is sized up front so each thread writes
// only its own element without locking. The lambda's references stay valid because every thread is
// waited on before return.
SeatTimes runThreads(const QString& uri, const QString& run, int seats, int rounds, double& seconds)
{
    std::vector<SeatTimes> times(static_cast<size_t>(seats));
    QSemaphore ready;
    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int seat = 0; seat < seats; ++seat) {
        threads.emplace_back(QThread::create([&, seat] {
            SeatTimes& t = times[size_t(seat)];
            Store store(StoreLocation::fromString(uri));
            const bool opened = store.open().ok();
            // ready is released whether or not the connection opened, so the main thread's wait
            // for all seats never hangs on a failed seat.
            ready.release();
            go.acquire();
            if (!opened) {
                t.failures += rounds;
                return;
            }
            runSeat(store, run, seat, rounds, t);
        }));
        threads.back()->start();
    }
    // Blocks until every seat has tried to connect. The clock starts only then, and go frees all
    // seats at once.
    ready.acquire(seats);
    QElapsedTimer wall;
    wall.start();
    go.release(seats);
    for (auto& thread : threads)
        thread->wait();
    seconds = double(wall.nsecsElapsed()) / 1e9;
    SeatTimes all;
    for (const SeatTimes& t : times)
        all.add(t);
    return all;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The seats' server URI."),
                                      QStringLiteral("uri"));
    const QCommandLineOption countDatabase(QStringLiteral("count-database"),
                                           QStringLiteral("The owner's URI, for the count."), QStringLiteral("uri"));
    const QCommandLineOption seatsOption(QStringLiteral("seats"), QStringLiteral("Seats at once."),
                                         QStringLiteral("n"), QStringLiteral("40"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Students per seat."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption processes(QStringLiteral("processes"), QStringLiteral("Each seat its own process."));
    const QCommandLineOption child(QStringLiteral("child"), QStringLiteral("(internal) run one seat."));
    const QCommandLineOption runOption(QStringLiteral("run"), QStringLiteral("(internal) the run's tag."),
                                       QStringLiteral("tag"));
    const QCommandLineOption seatOption(QStringLiteral("seat"), QStringLiteral("(internal) the seat's number."),
                                        QStringLiteral("n"));
    parser.addOptions({database, countDatabase, seatsOption, roundsOption, processes, child, runOption, seatOption});
    parser.process(app);
    const QString uri = parser.value(database);
    // Text that is not a number gives 0 through toInt, which the check below rejects like any
    // count under 1.
    const int seats = parser.value(seatsOption).toInt();
    const int rounds = parser.value(roundsOption).toInt();
    // Validated before the child branch, so a child also exits 2 if it is handed a URI that is not
    // a server's.
    if (!uri.startsWith(QLatin1String("postgres")) || seats < 1 || rounds < 1) {
        std::fprintf(stderr, "bench_seats: --database postgresql://... needed\n");
        return 2;
    }
    if (parser.isSet(child))
        return childSeat(uri, parser.value(runOption), parser.value(seatOption).toInt(), rounds);

    // Names of this run only: a tag no earlier run used (process ids repeat).
    const QString run = QStringLiteral("b%1-").arg(QRandomGenerator::system()->generate64() % 0xFFFFFFFFull, 8, 16,
                                                     QLatin1Char('0'));
    double seconds = 0;
    const SeatTimes all = parser.isSet(processes) ? runProcesses(uri, run, seats, rounds, seconds)
                                                  : runThreads(uri, run, seats, rounds, seconds);

    // Counted on a separate connection opened after every seat has finished, using
    // --count-database when given, because the seat role may not read these tables.
    Store check(StoreLocation::fromString(parser.isSet(countDatabase) ? parser.value(countDatabase) : uri));
    if (const StoreError e = check.open(); e.failed()) {
        std::fprintf(stderr, "bench_seats: cannot open the database to count: %s\n", e.detail.toUtf8().constData());
        return 1;
    }
    // Returns one row of four counts, each filtered by the run tag as a name prefix: all rows,
    // distinct names, non-null Result values (COUNT of a column skips NULLs) and records in 测评记录.
    // The tag is bound once per placeholder.
    const auto counted = detail::selectRows(
        check.connection(),
        QStringLiteral("SELECT (SELECT COUNT(*) FROM \"用户\" WHERE starts_with(name, ?)), "
                       "(SELECT COUNT(DISTINCT name) FROM \"用户\" WHERE starts_with(name, ?)), "
                       "(SELECT COUNT(\"Result\") FROM \"用户\" WHERE starts_with(name, ?)), "
                       "(SELECT COUNT(*) FROM \"测评记录\" WHERE starts_with(\"用户名\", ?))"),
        {run, run, run, run}, StoreError::Operation::ReadTable);
    // A query that succeeds but returns no row is also an error; it is printed with an empty
    // detail.
    if (!counted || counted->empty()) {
        std::fprintf(stderr, "bench_seats: cannot count the rows: %s\n",
                     counted ? "" : counted.error.detail.toUtf8().constData());
        return 1;
    }
    const detail::Row& row = counted->front();
    // Every seat makes rounds students, so 40 seats × 5 rounds expect 200 of each count.
    const int expected = seats * rounds;
    const int rows = row.value(0).toInt();
    const int distinct = row.value(1).toInt();
    const int results = row.value(2).toInt();
    const int records = row.value(3).toInt();

    // chopped(1) drops the tag's trailing dash. students/s divides all the expected students by
    // the wall time of the whole run.
    std::printf("%d seats (%s) x %d students, run %s: %.2f s, %.1f students/s\n", seats,
                parser.isSet(processes) ? "processes" : "threads", rounds, qPrintable(run.chopped(1)), seconds,
                expected / seconds);
    for (const auto& [label, v] : {std::pair{"register", &all.registration}, std::pair{"login lookup", &all.login},
                                   std::pair{"result save", &all.save}})
        std::printf("  %-13s p50 %7.2f ms  p95 %7.2f ms  p99 %7.2f ms\n", label, percentile(*v, 0.50),
                    percentile(*v, 0.95), percentile(*v, 0.99));
    // lost is expected minus rows, and duplicate names is rows minus distinct: 199 rows with 198
    // distinct names print lost 1, duplicate names 1.
    std::printf("  rows %d/%d, lost %d, duplicate names %d, results stored %d/%d, records %d/%d, "
                "failed operations %d\n",
                rows, expected, expected - rows, rows - distinct, results, expected, records, expected,
                all.failures);
    // Exits 0 only when every count matches and no operation failed, so scripts can rely on the
    // exit status.
    return rows == expected && distinct == rows && results == expected && records == expected && all.failures == 0
               ? 0
               : 1;
}
