#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The functions through which seats reach a server's data. They run as the
// owner of the tables (SECURITY DEFINER, search_path pinned to the tables'
// schema), so that the seat role itself needs no privilege on any table:
// it can register a name, fetch one given name's password hash, save one
// result with its record, keep, read and clear the kept answers of one given
// name, and read the questions and the occupations of a code, and nothing
// else. Internal to vd_data.

namespace veldantis {

class Engine;

namespace detail {

inline const QString SERVER_QUESTIONS_FUNCTION = QStringLiteral("veldantis_questions");

// A function of ours and who may run it.
struct ServerFunction {
    QString signature;  // "name(argument types)", as has_function_privilege takes it
    bool seat;          // granted to the seat role
    bool counselor;     // granted to the counselor role
};
const std::vector<ServerFunction>& serverFunctions();

// The server-only upgrade step (version 4): the key columns of 用户, the
// functions, and no EXECUTE for PUBLIC on any of them.
QStringList serverFunctionStatements(const Engine& engine);

// The server's part of the roster's upgrade step (version 5): saving a
// result with its answers, claiming a 学号, and the roster's row of the
// student logged in.
QStringList rosterFunctionStatements();

}  // namespace detail
}  // namespace veldantis
