#pragma once

#include "storeerror.h"

#include <QString>

namespace veldantis {

// The title of every box that tells of a store failure.
inline const QString DATABASE_ERROR_TITLE = QStringLiteral("数据库错误");

// The sentence the user reads for `error`.
QString describe(const StoreError& error);

}  // namespace veldantis
