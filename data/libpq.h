#pragma once

// libpq, loaded when the first PostgreSQL statement runs rather than linked
// into the program: a seat on a file never maps libpq and the score of
// libraries behind it (TLS, Kerberos, LDAP), which would cost every seat
// start-up time and memory. Qt's PostgreSQL driver has loaded libpq by then,
// so this finds the same library in the process.

#include <libpq-fe.h>

namespace veldantis::pq {

struct Api {
    bool loaded = false;
    decltype(&::PQexec) PQexec = nullptr;
    decltype(&::PQexecParams) PQexecParams = nullptr;
    decltype(&::PQresultStatus) PQresultStatus = nullptr;
    decltype(&::PQresultErrorField) PQresultErrorField = nullptr;
    decltype(&::PQerrorMessage) PQerrorMessage = nullptr;
    decltype(&::PQstatus) PQstatus = nullptr;
    decltype(&::PQsetNoticeProcessor) PQsetNoticeProcessor = nullptr;
    decltype(&::PQntuples) PQntuples = nullptr;
    decltype(&::PQnfields) PQnfields = nullptr;
    decltype(&::PQftype) PQftype = nullptr;
    decltype(&::PQgetisnull) PQgetisnull = nullptr;
    decltype(&::PQgetvalue) PQgetvalue = nullptr;
    decltype(&::PQgetlength) PQgetlength = nullptr;
    decltype(&::PQcmdTuples) PQcmdTuples = nullptr;
    decltype(&::PQclear) PQclear = nullptr;
};

// The functions, loaded once; `loaded` is false when libpq cannot be found.
const Api& api();

}  // namespace veldantis::pq
