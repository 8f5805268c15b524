#include "connectioninfo.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QSqlDatabase>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace veldantis {

namespace {

struct Words {
    Q_DECLARE_TR_FUNCTIONS(ConnectionInfo)
};

constexpr CounselorAction CHANGING[] = {CounselorAction::ImportRoster, CounselorAction::ResetPassword,
                                        CounselorAction::Rename, CounselorAction::Merge,
                                        CounselorAction::Delete};

void refuseChanges(ConnectionInfo& info, const QString& why)
{
    for (const CounselorAction action : CHANGING)
        info.refused.emplace(action, why);
}

// A one-value answer of the server; nullopt when the statement failed or gave
// no row. Through the store's own way of running statements, which a pooler
// in transaction mode takes too.
std::optional<QVariant> ask(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {})
{
    const auto rows = detail::selectRows(db, statement, values, StoreError::Operation::ReadTable);
    if (!rows || rows->empty() || rows->front().isEmpty())
        return std::nullopt;
    return rows->front().front();
}

struct Privilege {
    QString table;
    const char* privilege;
};

// The table privileges each changing action uses on a server.
std::vector<Privilege> privilegesFor(CounselorAction action)
{
    switch (action) {
    case CounselorAction::ImportRoster:
        return {{db::ROSTER, "INSERT"}, {db::ROSTER, "UPDATE"}};
    case CounselorAction::ResetPassword:
    case CounselorAction::Rename:
        return {{db::USERS, "UPDATE"}};
    case CounselorAction::Merge:
        return {{db::TESTS, "UPDATE"}, {db::PROGRESS, "DELETE"}, {db::USERS, "DELETE"}};
    case CounselorAction::Delete:
        return {{db::TESTS, "DELETE"}, {db::PROGRESS, "DELETE"}, {db::USERS, "DELETE"}};
    default:
        return {};
    }
}

void inspectServer(ConnectionInfo& info, const QSqlDatabase& db)
{
    const QString host = db.hostName().isEmpty() ? QStringLiteral("localhost") : db.hostName();
    const QString role = ask(db, QStringLiteral("SELECT session_user")).value_or(db.userName()).toString();
    info.title = Words::tr("%1/%2（角色 %3）").arg(host, db.databaseName(), role);

    if (ask(db, QStringLiteral("SELECT pg_is_in_recovery()")).value_or(false).toBool()) {
        refuseChanges(info, Words::tr("服务器是只读的备用服务器（standby），不能在这里修改数据。"));
        return;
    }
    if (ask(db, QStringLiteral("SELECT current_setting('transaction_read_only')")).value_or(QString()).toString()
        == QLatin1String("on")) {
        refuseChanges(info, Words::tr("这个连接是只读的（transaction_read_only），不能修改数据。"));
        return;
    }
    for (const CounselorAction action : CHANGING) {
        for (const Privilege& p : privilegesFor(action)) {
            // Inserting and updating may be granted column by column; deleting
            // only for the table. A table the server does not have (an older
            // schema) gives no row: a missing privilege too.
            const QString check = QLatin1String(p.privilege) == QLatin1String("DELETE")
                                      ? QStringLiteral("has_table_privilege")
                                      : QStringLiteral("has_any_column_privilege");
            const auto has = ask(db,
                                 QStringLiteral("SELECT %1(t.oid, ?) FROM (SELECT to_regclass(?) AS oid) t "
                                                "WHERE t.oid IS NOT NULL")
                                     .arg(check),
                                 {QLatin1String(p.privilege), u'"' + p.table + u'"'});
            if (!has.value_or(false).toBool()) {
                info.refused.emplace(action, Words::tr("角色 %1 没有“%2”表的 %3 权限，请管理员授予。")
                                                 .arg(role, p.table, QLatin1String(p.privilege)));
                break;
            }
        }
    }
}

// Why the file at `path` may not be changed here; empty when it may.
QString fileRefusal(const QString& path)
{
    const QFileInfo file(path);
    // A file nobody may write is meant to stay as it is, even for root.
    const QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (file.exists() && (!file.isWritable() || !(file.permissions() & anyWrite)))
        return Words::tr("数据库文件是只读的，不能在这里修改数据。");
    // SQLite writes its journal beside the file.
    if (!QFileInfo(file.absolutePath()).isWritable())
        return Words::tr("数据库文件所在的文件夹不可写，不能在这里修改数据。");
    return {};
}

void inspectFile(ConnectionInfo& info, const QString& path)
{
    info.title = path;
    if (const QString why = fileRefusal(path); !why.isEmpty())
        refuseChanges(info, why);
}

}  // namespace

bool changesStore(CounselorAction action)
{
    return std::find(std::begin(CHANGING), std::end(CHANGING), action) != std::end(CHANGING);
}

StoreAccess counselorAccess(const StoreLocation& location)
{
    if (location.engine == StoreLocation::Engine::Sqlite && !fileRefusal(location.target).isEmpty())
        return StoreAccess::ReadOnly;
    return StoreAccess::ReadWrite;
}

ConnectionInfo inspectConnection(Store& store)
{
    ConnectionInfo info;
    const QSqlDatabase db = store.connection();
    if (store.isOpen() && db.driverName() == QLatin1String("QPSQL"))
        inspectServer(info, db);
    else if (store.isOpen() || !store.location().startsWith(QLatin1String("postgres")))
        inspectFile(info, store.location());
    else
        info.title = store.location();
    return info;
}

}  // namespace veldantis
