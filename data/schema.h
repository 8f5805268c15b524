#pragma once

#include <QString>

#include <vector>

class QSqlDatabase;
class QSqlError;

// The tables of holland.mdb and the SQL helpers shared by AssessmentDatabase
// and the code that checks and creates the file. Internal to vd_data.
//
// The statements are plain SQL with bound parameters, so another Qt SQL
// driver could serve the same tables; everything that only SQLite understands
// lives in a namespace `sqlite`: opening, BEGIN IMMEDIATE and the end of a
// write here, the file header and the hot-journal recovery in databasefile.cpp.

namespace veldantis::detail {

inline constexpr auto ID = "id";

struct Column {
    QString name;
    const char* type;
};

struct TableSchema {
    QString name;
    std::vector<Column> columns;  // without id
    QString indexedColumn;        // empty: no index
};

// Our file format. Table and field names cannot be bound as parameters, so
// only the names listed here ever become part of a statement.
const std::vector<TableSchema>& ourTables();
const TableSchema* findTable(const QString& name);  // nullptr when it is not one of ours

QString quoted(const QString& identifier);
// The driver's own words as "（…）", or an empty text when it has none.
QString driverDetail(const QSqlError& error);
QString createTableStatement(const TableSchema& t);

namespace sqlite {

inline const QString DRIVER = QStringLiteral("QSQLITE");

enum class Mode { ReadOnly, ReadWrite };

// Opens an existing file only: a file that vanished is not silently created
// again as an empty database.
bool open(QSqlDatabase& db, const QString& path, Mode mode);

// Takes the write lock at the start, so that a check followed by an insert
// cannot interleave with another program writing the same file.
bool beginWrite(QSqlDatabase& db, QSqlError* error);
bool commit(QSqlDatabase& db, QSqlError* error);
void rollback(QSqlDatabase& db);

}  // namespace sqlite
}  // namespace veldantis::detail
