/*
 * Resolves libpq's functions at run time. api() calls load() once, on its first call, and keeps
 * the result in a static Api. load() opens libpq.so.5 and looks up each entry point with dlsym.
 * The Api counts as loaded only when the library opened and every lookup succeeded; otherwise
 * `loaded` stays false.
 */
#include "libpq.h"

#include <dlfcn.h>

namespace veldantis::pq {

namespace {

// Stores the symbol's address, cast to the pointer type of `function`, and returns false when
// dlsym finds no such name.
template <typename F>
bool resolve(void* library, const char* name, F& function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

Api load()
{
    Api api;
    // The soname Debian's libpq5 has carried since PostgreSQL 8.4.
    void* library = dlopen("libpq.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return api;
    // The && chain stops at the first missing symbol, so the later pointers stay null and `loaded`
    // stays false.
    api.loaded = resolve(library, "PQexec", api.PQexec) && resolve(library, "PQexecParams", api.PQexecParams)
                 && resolve(library, "PQresultStatus", api.PQresultStatus)
                 && resolve(library, "PQresultErrorField", api.PQresultErrorField)
                 && resolve(library, "PQerrorMessage", api.PQerrorMessage)
                 && resolve(library, "PQstatus", api.PQstatus)
                 && resolve(library, "PQsetNoticeProcessor", api.PQsetNoticeProcessor)
                 && resolve(library, "PQntuples", api.PQntuples) && resolve(library, "PQnfields", api.PQnfields)
                 && resolve(library, "PQftype", api.PQftype) && resolve(library, "PQgetisnull", api.PQgetisnull)
                 && resolve(library, "PQgetvalue", api.PQgetvalue)
                 && resolve(library, "PQgetlength", api.PQgetlength)
                 && resolve(library, "PQcmdTuples", api.PQcmdTuples) && resolve(library, "PQclear", api.PQclear);
    return api;  // the library stays loaded for the life of the process
}

}  // namespace

const Api& api()
{
    static const Api loadedApi = load();
    return loadedApi;
}

}  // namespace veldantis::pq
