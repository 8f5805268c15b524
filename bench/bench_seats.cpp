// A computer room against one PostgreSQL server: N seats (default 40), each
// a thread with its own connection, register, log in (look the name up) and
// save a result at the same moment. Afterwards the rows are counted: none
// lost, no name twice, every result stored. Prints throughput and the
// p50/p95/p99 of each operation.
//
//   bench_seats --database postgresql://veldantis_seat@/veldantis?host=/tmp/x [--seats 40]
//
// The database must have been set up with veldantis --init-server.

#include "store.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSemaphore>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace veldantis;

namespace {

// One Argon2id hash computed beforehand: the server's work is measured, not the seat's.
const QString HASH = QStringLiteral("$argon2id$v=19$m=65536,t=3,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaGhhc2g");

struct SeatTimes {
    std::vector<double> registration, login, save;
    int failures = 0;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption database(QStringLiteral("database"), QStringLiteral("The server's URI."),
                                      QStringLiteral("uri"));
    const QCommandLineOption seatsOption(QStringLiteral("seats"), QStringLiteral("Seats at once."),
                                         QStringLiteral("n"), QStringLiteral("40"));
    const QCommandLineOption roundsOption(QStringLiteral("rounds"), QStringLiteral("Students per seat."),
                                          QStringLiteral("n"), QStringLiteral("5"));
    parser.addOptions({database, seatsOption, roundsOption});
    parser.process(app);
    const QString uri = parser.value(database);
    const int seats = parser.value(seatsOption).toInt();
    const int rounds = parser.value(roundsOption).toInt();
    if (!uri.startsWith(QLatin1String("postgres")) || seats < 1 || rounds < 1) {
        std::fprintf(stderr, "bench_seats: --database postgresql://... needed\n");
        return 2;
    }
    const QString prefix = QStringLiteral("seat-%1-").arg(QCoreApplication::applicationPid());

    std::vector<SeatTimes> times(static_cast<size_t>(seats));
    QSemaphore ready;
    QSemaphore go;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int seat = 0; seat < seats; ++seat) {
        threads.emplace_back(QThread::create([&, seat] {
            SeatTimes& t = times[size_t(seat)];
            Store store(StoreLocation::fromString(uri));
            const bool opened = store.open().ok();
            ready.release();
            go.acquire();
            if (!opened) {
                t.failures += rounds;
                return;
            }
            for (int round = 0; round < rounds; ++round) {
                const QString name = prefix + QString::number(seat) + u'-' + QString::number(round);
                QElapsedTimer clock;
                clock.start();
                const auto added = store.addUser(name, HASH);
                t.registration.push_back(clock.nsecsElapsed() / 1e6);
                clock.restart();
                const auto found = store.findUser(name);
                t.login.push_back(clock.nsecsElapsed() / 1e6);
                clock.restart();
                const StoreError saved = store.saveResult({name, {1, 2, 3, 4, 5, 6}, QStringLiteral("ASE"), {}, {}});
                t.save.push_back(clock.nsecsElapsed() / 1e6);
                if (!added || !found || !*found || saved.failed())
                    ++t.failures;
            }
        }));
        threads.back()->start();
    }
    ready.acquire(seats);
    QElapsedTimer wall;
    wall.start();
    go.release(seats);
    for (auto& thread : threads)
        thread->wait();
    const double seconds = wall.nsecsElapsed() / 1e9;

    SeatTimes all;
    int failures = 0;
    for (const SeatTimes& t : times) {
        all.registration.insert(all.registration.end(), t.registration.begin(), t.registration.end());
        all.login.insert(all.login.end(), t.login.begin(), t.login.end());
        all.save.insert(all.save.end(), t.save.begin(), t.save.end());
        failures += t.failures;
    }

    // The count, on a connection of its own.
    Store check(StoreLocation::fromString(uri));
    if (check.open().failed()) {
        std::fprintf(stderr, "bench_seats: cannot open the database to count\n");
        return 1;
    }
    QSqlQuery q(check.connection());
    q.prepare(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT name), COUNT(\"Result\") FROM \"用户\" "
                             "WHERE starts_with(name, ?)"));
    q.addBindValue(prefix);
    if (!q.exec() || !q.next()) {
        std::fprintf(stderr, "bench_seats: cannot count the rows\n");
        return 1;
    }
    const int expected = seats * rounds;
    const int rows = q.value(0).toInt();
    const int distinct = q.value(1).toInt();
    const int results = q.value(2).toInt();

    std::printf("%d seats x %d students: %.2f s, %.1f students/s\n", seats, rounds, seconds, expected / seconds);
    for (const auto& [label, v] : {std::pair{"register", &all.registration}, std::pair{"login lookup", &all.login},
                                   std::pair{"result save", &all.save}})
        std::printf("  %-13s p50 %6.2f ms  p95 %6.2f ms  p99 %6.2f ms\n", label, percentile(*v, 0.50),
                    percentile(*v, 0.95), percentile(*v, 0.99));
    std::printf("  rows %d/%d, lost %d, duplicate names %d, results stored %d/%d, failed operations %d\n", rows,
                expected, expected - rows, rows - distinct, results, expected, failures);
    return rows == expected && distinct == rows && results == expected && failures == 0 ? 0 : 1;
}
