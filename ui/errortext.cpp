#include "errortext.h"

#include "schema.h"

#include <QDir>

namespace veldantis {

namespace {

using Op = StoreError::Operation;
using Reason = StoreError::Reason;

// The driver's words as "（…）", or nothing when it has none.
QString driverDetail(const StoreError& e)
{
    return e.detail.isEmpty() ? QString() : QStringLiteral("（%1）").arg(e.detail);
}

// Why a store cannot be used, after "无法使用数据库文件 <path>：".
QString refusalReason(const StoreError& e)
{
    switch (e.reason) {
    case Reason::IsFolder: return QStringLiteral("该路径是一个文件夹");
    case Reason::NoFolder: return QStringLiteral("文件夹不存在");
    case Reason::ParentNotFolder: return QStringLiteral("上级路径不是文件夹");
    case Reason::CannotCreate: return QStringLiteral("无法在该文件夹中创建文件") + driverDetail(e);
    case Reason::SeedIncomplete: return QStringLiteral("程序内置的题目或职业数据不完整");
    case Reason::CannotWriteNew: return QStringLiteral("无法写入新建的文件") + driverDetail(e);
    case Reason::CannotOpen: return QStringLiteral("无法打开该文件") + driverDetail(e);
    case Reason::EngineMissing: return QStringLiteral("本程序尚不能使用这种数据库");
    case Reason::CannotRead: return QStringLiteral("无法读取该文件");
    case Reason::EmptyFile: return QStringLiteral("文件是空的，不是本程序的数据库");
    case Reason::NotDatabase: return QStringLiteral("文件已损坏或不是本程序的数据库");
    case Reason::Incomplete: return QStringLiteral("文件已损坏或不完整");
    case Reason::ForeignTables: return QStringLiteral("文件不是本程序的数据库");
    case Reason::MissingTable: return QStringLiteral("缺少数据表“%1”").arg(e.subject);
    case Reason::MissingColumn: return QStringLiteral("数据表“%1”缺少字段“%2”").arg(e.subject, e.field);
    case Reason::Unreadable: return QStringLiteral("文件已损坏") + driverDetail(e);
    case Reason::TooFewQuestions: return QStringLiteral("题目少于%1道").arg(QUESTION_BANK_SIZE);
    case Reason::NewerVersion: return QStringLiteral("文件来自更新版本的程序");
    default: return driverDetail(e);
    }
}

// What the operation did not do, in front of the reason.
QString action(const StoreError& e)
{
    switch (e.op) {
    case Op::FindUser: return QStringLiteral("查找用户时出错");
    case Op::AddUser: return QStringLiteral("注册没有成功：无法保存新用户");
    case Op::SaveResult: return QStringLiteral("测评结果没有保存");
    case Op::ReadOccupations: return QStringLiteral("无法读取职业列表");
    case Op::ReadQuestions: return QStringLiteral("无法读取数据表“题目”");
    case Op::ReadTable: return QStringLiteral("无法读取数据表“%1”").arg(e.subject);
    case Op::WriteRow: return QStringLiteral("保存记录失败");
    case Op::ReadProgress: return QStringLiteral("无法读取上次未完成的答案");
    case Op::SaveProgress: return QStringLiteral("答案没有保存");
    default: return QString();
    }
}

}  // namespace

QString describe(const StoreError& e)
{
    if (e.ok())
        return {};
    if (e.op == Op::Open)
        return QStringLiteral("无法使用数据库文件 ") + QDir::toNativeSeparators(e.location) + QStringLiteral("：")
               + refusalReason(e);
    switch (e.reason) {
    case Reason::NotOpen: return action(e) + QStringLiteral("：数据库尚未打开");
    case Reason::UserMissing: return action(e) + QStringLiteral("：找不到用户“%1”的记录").arg(e.subject);
    case Reason::TooFewQuestions: return QStringLiteral("题目表中的题目不足%1道。").arg(QUESTION_BANK_SIZE);
    case Reason::UnknownTable: return QStringLiteral("打开数据表失败：没有名为“%1”的数据表").arg(e.subject);
    case Reason::UnknownField: return QStringLiteral("数据表“%1”没有可写的字段“%2”").arg(e.subject, e.field);
    case Reason::NoOpenTable: return QStringLiteral("没有打开的数据表，无法添加记录");
    case Reason::NoCurrentRow:
        if (e.op == Op::WriteField)
            return QStringLiteral("没有当前记录，字段“%1”没有写入").arg(e.field);
        return action(e) + QStringLiteral("：没有当前记录");
    case Reason::NoNewId: return action(e) + QStringLiteral("：无法取得新记录的编号");
    case Reason::RowGone: return action(e) + QStringLiteral("：该记录已不在数据库中");
    default: return action(e) + driverDetail(e);
    }
}

}  // namespace veldantis
