#pragma once

// The roster suites' fixture: a store of either engine used as a counselor
// and as a seat, a few students with tests, and how to look at the tables.

#include "accountcare.h"
#include "pgfixture.h"
#include "postgresengine.h"
#include "progress.h"
#include "rosterimport.h"
#include "serverhelpers.h"
#include "serversetup.h"
#include "store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <iconv.h>

#include <memory>

namespace rosterfixture {

using namespace veldantis;


// A fresh store of either engine. On a server, set up as --init-server does,
// the counselor's commands run as a login granted veldantis_counselor and
// the students work at a seat as veldantis_seat; on a file both are one
// store. The tables are looked at as the owner.
class AnyStore {
public:
    explicit AnyStore(const QString& engine)
    {
        if (engine == QLatin1String("sqlite")) {
            m_counselor = std::make_unique<Store>(StoreLocation::fromString(m_dir.filePath(QStringLiteral("holland.mdb"))));
        } else {
            m_server = std::make_unique<ServerDatabase>();
            m_setUp = setUpServer(m_server->uri()).error;
            if (m_setUp.ok() && !m_server->addCounselor())
                m_setUp = StoreError::make(StoreError::Kind::Failed, StoreError::Operation::Open,
                                           StoreError::Reason::Driver, {}, {}, QStringLiteral("no counselor login"));
            m_counselor = std::make_unique<Store>(StoreLocation::fromString(m_server->uri(ServerDatabase::COUNSELOR)));
            m_seat = std::make_unique<Store>(StoreLocation::fromString(m_server->uri(SEAT_ROLE)));
        }
    }
    Store& store() { return *m_counselor; }
    Store& seat() { return m_seat ? *m_seat : *m_counselor; }
    bool server() const { return bool(m_server); }
    bool ready()
    {
        return m_setUp.ok() && m_counselor->open().ok() && seat().open().ok();
    }
    QString folder() const { return m_dir.path(); }

    // Rows of a query as the owner, each as one text.
    QStringList rows(const QString& sql)
    {
        QSqlQuery q(owner());
        QStringList out;
        if (!q.exec(sql))
            return {QStringLiteral("failed: ") + sql};
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }
    bool exec(const QString& sql)
    {
        QSqlQuery q(owner());
        const bool ok = q.exec(sql);
        if (!ok)
            qWarning() << sql << q.lastError().text();
        return ok;
    }
    // Everything the account care may touch, table by table.
    QStringList tables()
    {
        return rows(QStringLiteral("SELECT id, name, \"Result\" FROM \"用户\" ORDER BY id"))
               + rows(QStringLiteral("SELECT \"用户id\", \"用户名\", \"代码\" FROM \"测评记录\" ORDER BY id"))
               + rows(QStringLiteral("SELECT name, \"题号\", \"答案\" FROM \"未完成答案\" ORDER BY name, \"题号\""))
               + rows(QStringLiteral("SELECT \"学号\", \"姓名\", \"班级\", \"用户id\" FROM \"名单\" ORDER BY \"学号\""));
    }

private:
    // A file is looked at through the store's own connection, a server as
    // its superuser.
    QSqlDatabase owner() { return m_server ? m_server->raw() : m_counselor->connection(); }

    QTemporaryDir m_dir;
    std::unique_ptr<ServerDatabase> m_server;
    StoreError m_setUp;
    std::unique_ptr<Store> m_counselor;
    std::unique_ptr<Store> m_seat;
};

inline void addEngines()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgresql") << QStringLiteral("postgresql");
}

#define OPEN_ENGINE(any)                                                                              \
    QFETCH(QString, engine);                                                                          \
    if (engine == QLatin1String("postgresql") && !ServerDatabase::available())                        \
        QSKIP("no PostgreSQL test server: VELDANTIS_TEST_PGHOST is unset (bash tools/setup.sh test)"); \
    AnyStore any(engine);                                                                             \
    QVERIFY(any.ready())

inline QByteArray gb18030(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    QByteArray out(utf8.size() * 2 + 8, '\0');
    char* in = const_cast<char*>(utf8.constData());
    size_t inLeft = size_t(utf8.size());
    char* o = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &in, &inLeft, &o, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

inline QString answersOf(const QString& pattern)
{
    QString answers;
    while (answers.size() < 60)
        answers += pattern;
    return answers.left(60);
}

inline StoredResult result(const QString& user, std::array<int, 6> scores, const QString& code, int minutes,
                    const QDateTime& completed, const QString& answers = answersOf(QStringLiteral("是否")))
{
    return {user, scores, code, completed.addSecs(-60 * minutes), completed, 0, answers};
}

inline const QDateTime SEPTEMBER = QDateTime(QDate(2026, 9, 1), QTime(2, 0), Qt::UTC);

// Saves `stored` at the seat, logged in as its student.
inline bool saveAtSeat(Store& seat, const StoredResult& stored)
{
    return seat.unlockStudent(stored.userName, keyFor(stored.userName)).ok() && seat.saveResult(stored).ok();
}

// Three students on the roster (one claimed at a seat, one given an initial
// password, one never registered) and an account off it: three tests and
// kept answers of a test under way.
inline void fillFixture(AnyStore& any)
{
    Store& store = any.store();
    Store& seat = any.seat();
    QVERIFY(importRoster(store,
                         QStringLiteral("学号,姓名,班级,初始密码\n2024001,张三,高一(3)班,\n2024002,李四,高一(1)班,pw2\n"
                                        "2024003,王五,高一(3)班,\n")
                             .toUtf8(),
                         false)
                .ok());
    const auto key = [&any](const char* name) { return any.server() ? keyFor(QString::fromUtf8(name)) : StudentKey(); };
    QCOMPARE(*claimStudentNo(seat, QStringLiteral("2024001"), QStringLiteral("hash-1"), key("2024001")),
             ClaimOutcome::Claimed);
    QCOMPARE(*seat.addUser(QStringLiteral("陈静静"), QStringLiteral("hash-x"), key("陈静静")),
             Store::AddUserOutcome::Added);
    QVERIFY(saveAtSeat(seat, result(QStringLiteral("2024001"), {1, 8, 7, 2, 3, 6}, QStringLiteral("RIA"), 12, SEPTEMBER)));
    QVERIFY(saveAtSeat(seat, result(QStringLiteral("陈静静"), {5, 5, 5, 5, 5, 4}, QStringLiteral("CRI"), 2,
                                    SEPTEMBER.addDays(1), answersOf(QStringLiteral("是")))));
    QVERIFY(saveAtSeat(seat, result(QStringLiteral("陈静静"), {2, 9, 4, 1, 0, 3}, QStringLiteral("RIC"), 15,
                                    SEPTEMBER.addDays(2))));
    QVERIFY(seat.unlockStudent(QStringLiteral("2024002"), keyFor(QStringLiteral("2024002"))).ok());
    QVERIFY(changeProgress(seat, QStringLiteral("2024002"), {{1, true}, {2, false}, {3, true}}).ok());
}

}  // namespace rosterfixture
