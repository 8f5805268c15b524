// The counselor's window over a year group of 5,000 students with 10,000
// completed tests: from nothing to a painted, usable table (target 300 ms),
// and one keystroke in the search box or a class chosen, the table repainted
// (target 50 ms). The whole program, process start to the window mapped
// with its table filled, is timed by bench/startup.py on a database that
// `bench_counselor --make-database PATH` writes.

#include "counselorwindow.h"
#include "schema.h"
#include "studentfilterproxy.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

using namespace veldantis;

namespace {

constexpr int STUDENTS = 5000;
constexpr int TESTS_EACH = 2;
constexpr int CLASSES = 100;

QString utc(const QDateTime& t)
{
    return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

bool run(QSqlQuery& q, const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// The year group, written in one transaction as a school's year would leave it.
bool fill(Store& store)
{
    if (store.open().failed() || !store.addUser(QStringLiteral("warm-up"), QStringLiteral("x")))
        return false;
    const StoreError e = store.write(StoreError::Operation::AddRow, [](const QSqlDatabase& db) {
        QSqlQuery user(db), roster(db), test(db);
        user.prepare(QStringLiteral("INSERT INTO \"用户\" (name, password) VALUES (?, 'x')"));
        roster.prepare(QStringLiteral("INSERT INTO \"名单\" (\"学号\", \"姓名\", \"班级\", \"用户id\") "
                                      "VALUES (?, ?, ?, (SELECT MAX(id) FROM \"用户\"))"));
        test.prepare(QStringLiteral("INSERT INTO \"测评记录\" (\"用户id\", \"用户名\", C, R, I, E, S, A, \"代码\", "
                                    "\"开始时间\", \"完成时间\") VALUES ((SELECT MAX(id) FROM \"用户\"), ?, ?, ?, ?, "
                                    "?, ?, ?, ?, ?, ?)"));
        const QDateTime first(QDate(2026, 9, 1), QTime(0, 30), Qt::UTC);
        const char* const codes[] = {"RIA", "SEC", "IAS", "ECR", "ASE", "CRI"};
        for (int n = 0; n < STUDENTS; ++n) {
            const QString no = QStringLiteral("2026%1").arg(n, 5, 10, QLatin1Char('0'));
            if (!run(user, {no}))
                return StoreError::make(StoreError::Kind::Failed, StoreError::Operation::AddRow, StoreError::Reason::Driver);
            if (!run(roster, {no, QStringLiteral("学生%1").arg(n), QStringLiteral("高一(%1)班").arg(n % CLASSES + 1)}))
                return StoreError::make(StoreError::Kind::Failed, StoreError::Operation::AddRow, StoreError::Reason::Driver);
            for (int t = 0; t < TESTS_EACH; ++t) {
                const QDateTime start = first.addDays(t * 30).addSecs(n * 7);
                const int k = (n + t) % 6;
                if (!run(test, {no, k, (k + 3) % 10, (k + 5) % 10, 2, 9, 4, QString::fromLatin1(codes[k]), utc(start),
                                utc(start.addSecs(60 * (5 + n % 30)))}))
                    return StoreError::make(StoreError::Kind::Failed, StoreError::Operation::AddRow,
                                            StoreError::Reason::Driver);
            }
        }
        return StoreError();
    });
    return e.ok();
}

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString databasePath()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("holland.mdb"));
        Store store(StoreLocation::fromString(p));
        if (!fill(store))
            std::fprintf(stderr, "cannot fill %s\n", qPrintable(p));
        return p;
    }();
    return path;
}

// Until the window has painted what the counselor sees.
void settle(CounselorWindow& window)
{
    window.table()->viewport()->repaint();
    QApplication::processEvents();
}

// Start-up: the store opened, the list read, the window built, shown and painted.
void BM_WindowStart(benchmark::State& state)
{
    const QString path = databasePath();
    for (auto _ : state) {
        auto store = std::make_unique<Store>(StoreLocation::fromString(path));
        auto window = std::make_unique<CounselorWindow>(*store);
        window->show();
        settle(*window);
        benchmark::DoNotOptimize(window->countText());

        state.PauseTiming();
        window.reset();
        store.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["students"] = STUDENTS;
}
BENCHMARK(BM_WindowStart)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

struct OpenWindow {
    Store store{StoreLocation::fromString(databasePath())};
    CounselorWindow window{store};
    OpenWindow()
    {
        window.show();
        settle(window);
    }
};

// One key typed into or taken out of the search box, the table and the
// count repainted: "2", "20", … "202604", then back, one key at a time.
void BM_SearchKeystroke(benchmark::State& state)
{
    OpenWindow open;
    auto* search = open.window.findChild<QLineEdit*>(QStringLiteral("搜索"));
    const QString typed = QStringLiteral("202604");
    int step = 0;
    for (auto _ : state) {
        const int phase = step++ % (2 * typed.size());
        const bool adding = phase < typed.size();
        const QChar c = typed[adding ? phase : 0];
        QKeyEvent press(QEvent::KeyPress, adding ? Qt::Key(c.unicode()) : Qt::Key_Backspace, Qt::NoModifier,
                        adding ? QString(c) : QString());
        QApplication::sendEvent(search, &press);
        settle(open.window);
    }
    state.counters["shown"] = open.window.proxy()->rowCount();
}
BENCHMARK(BM_SearchKeystroke)->Iterations(120)->Unit(benchmark::kMillisecond)->UseRealTime();

// A class chosen, then all classes again.
void BM_ClassFilter(benchmark::State& state)
{
    OpenWindow open;
    auto* classes = open.window.findChild<QComboBox*>(QStringLiteral("班级"));
    int step = 0;
    for (auto _ : state) {
        classes->setCurrentIndex(step++ % 2 == 0 ? 1 + step % CLASSES : 0);
        settle(open.window);
    }
}
BENCHMARK(BM_ClassFilter)->Iterations(60)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();
    QApplication::setFont(defaultFont());
    QStandardPaths::setTestModeEnabled(true);  // the window's kept size stays out of the user's settings
    // --make-database PATH: only write the year group there, for timing the
    // whole program (bench/startup.py with `veldantis --counselor`).
    if (argc == 3 && QByteArray(argv[1]) == "--make-database") {
        Store store(StoreLocation::fromString(QString::fromLocal8Bit(argv[2])));
        return fill(store) ? 0 : 1;
    }
    databasePath();  // made once, before anything is timed
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
