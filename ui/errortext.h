#pragma once

#include "storeerror.h"

#include <QString>

namespace veldantis {

// The title of every box that tells of a store failure.
inline const QString DATABASE_ERROR_TITLE = QStringLiteral("数据库错误");

// The whole sentence for `error`, with the driver's own words: what a
// command prints, and what a box keeps behind 显示详细信息.
QString describe(const StoreError& error);

// What a student reads first: what happened and what to do, in a short
// Chinese line without the driver's words ("无法连接数据库服务器 …，请联系老师").
QString headline(const StoreError& error);

// The box for `error`: the headline, the whole sentence as its detail.
void notifyStoreError(const StoreError& error);

}  // namespace veldantis
