#pragma once

#include "roster.h"
#include "storeerror.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <vector>

// Reading a roster file as a school's system or Excel writes it, and
// importing it into the store.

namespace veldantis {

class Store;

// One student of a roster file.
struct RosterFileRow {
    int line = 0;  // the file's line the row starts on (the header is line 1)
    QString studentNo;
    QString fullName;
    QString className;
    QString initialPassword;  // empty: none
};

struct RosterFile {
    QString encoding;  // "UTF-8", "UTF-16" or "GB18030", as detected
    QChar separator;   // ',' or '\t'
    std::vector<RosterFileRow> rows;
    QString problem;   // why the whole file is refused, naming the line; empty when it is not
};

// Reads a roster: UTF-8 with or without a byte-order mark, UTF-16 with one,
// or else GB18030 (which GBK is part of); cells separated by commas or tabs
// (the header line decides), quoted as spreadsheets quote them. The header
// names the columns 学号, 姓名 and 班级 in any order, and may name 初始密码;
// other columns are ignored, and so are empty lines. Cells are used without
// leading and trailing white space. The whole file is refused on a missing
// column, a duplicate or empty 学号, an empty 姓名, a 学号 that could not be
// a login name, or a cell of those columns with control characters.
RosterFile readRosterFile(const QByteArray& bytes);

struct RosterImport {
    RosterFile file;
    std::vector<RosterLineOutcome> outcomes;  // one per row of the file
    StoreError error;                          // the store failed: nothing changed
    bool hashFailed = false;                   // an initial password could not be hashed: nothing changed
    int count(RosterLineOutcome::Change change) const;
    int accountsMade() const;
    bool ok() const { return file.problem.isEmpty() && error.ok() && !hashFailed; }
};

// Reads `bytes` as a roster file and writes it into the store (see
// writeRoster()): all of it or, on any problem, nothing. With `dryRun` it
// only tells what it would do.
RosterImport importRoster(Store& store, const QByteArray& bytes, bool dryRun);

// The lines a command prints for an import: a line per added or updated
// student, then the counts.
QString rosterImportText(const RosterImport& import, bool dryRun);

}  // namespace veldantis
