/*
 * Builds the Chinese sentence shown for a StoreError from its kind, operation, reason and fields.
 * describe first returns nothing for a successful result. It then handles busy errors, then any
 * failure while opening, which becomes "无法使用数据库（文件） <location>：" followed by refusalReason. Every
 * other failure becomes the action sentence for the operation, followed by a reason. driverDetail
 * appends the driver's own text in full-width parentheses, and isServer chooses between the server
 * and the file wording.
 */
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
    // An empty detail gives an empty string, so callers can append it unconditionally; detail "x"
    // becomes "（x）".
    return e.detail.isEmpty() ? QString() : QStringLiteral("（%1）").arg(e.detail);
}

bool isServer(const StoreError& e)
{
    return e.location.startsWith(QLatin1String("postgresql://"));
}

// Why a store cannot be used, after "无法使用数据库文件 <path>：".
QString refusalReason(const StoreError& e)
{
    switch (e.reason) {
    case Reason::IsFolder: return QStringLiteral("该路径是一个文件夹");
    case Reason::NoFolder: return QStringLiteral("文件夹不存在");
    case Reason::ParentNotFolder: return QStringLiteral("上级路径不是文件夹");
    // Only some reasons append driverDetail; the others are fixed sentences that use e.detail only
    // where they place it in a %n.
    case Reason::CannotCreate: return QStringLiteral("无法在该文件夹中创建文件") + driverDetail(e);
    case Reason::SeedIncomplete: return QStringLiteral("程序内置的题目或职业数据不完整");
    case Reason::CannotWriteNew: return QStringLiteral("无法写入新建的文件") + driverDetail(e);
    case Reason::CannotOpen: return QStringLiteral("无法打开该文件") + driverDetail(e);
    case Reason::EngineMissing: return QStringLiteral("本程序尚不能使用这种数据库");
    case Reason::NotRegularFile: return QStringLiteral("该路径不是普通文件（可能是管道、套接字或设备），本程序没有打开它");
    case Reason::DanglingLink: return QStringLiteral("该路径是一个符号链接，但它指向的文件不存在");
    case Reason::Replaced:
        return QStringLiteral("程序运行期间，数据库文件被移走并换成了另一个文件；"
                              "刚才的操作没有进行，再试一次将检查并使用新的文件");
    case Reason::Vanished:
        return QStringLiteral("程序运行期间，数据库文件被删除或移走了；本程序没有重新建一个空的数据库，"
                              "请把文件放回原处后再试");
    case Reason::FileMissing: return QStringLiteral("文件不存在");
    case Reason::ForeignCompanion:
        return QStringLiteral("文件旁的“%1”不是本程序的数据库为它写下的日志文件，本程序没有使用它").arg(e.subject);
    case Reason::ConstraintDiffers:
        return QStringLiteral("数据表“%1”的约束与本程序创建的不同").arg(e.subject);
    case Reason::CannotRead: return QStringLiteral("无法读取该文件");
    case Reason::EmptyFile: return QStringLiteral("文件是空的，不是本程序的数据库");
    case Reason::NotDatabase: return QStringLiteral("文件已损坏或不是本程序的数据库");
    case Reason::Incomplete: return QStringLiteral("文件已损坏或不完整");
    case Reason::ForeignTables: return QStringLiteral("文件不是本程序的数据库");
    case Reason::MissingTable: return QStringLiteral("缺少数据表“%1”").arg(e.subject);
    // The two-argument arg fills %1 and %2 in one pass, so a table name that itself contains "%2"
    // is not substituted again.
    case Reason::MissingColumn: return QStringLiteral("数据表“%1”缺少字段“%2”").arg(e.subject, e.field);
    case Reason::Unreadable: return QStringLiteral("文件已损坏") + driverDetail(e);
    case Reason::TooFewQuestions: return QStringLiteral("题目少于%1道").arg(QUESTION_BANK_SIZE);
    case Reason::NewerVersion: return QStringLiteral("文件来自更新版本的程序");
    case Reason::UnexpectedTrigger: return QStringLiteral("文件中含有本程序不会创建的触发器“%1”").arg(e.subject);
    case Reason::UnexpectedView: return QStringLiteral("文件中含有本程序不会创建的视图“%1”").arg(e.subject);
    case Reason::TableKindDiffers: return QStringLiteral("数据表“%1”的类型与本程序创建的不同").arg(e.subject);
    case Reason::KeyDiffers: return QStringLiteral("数据表“%1”的字段“id”不是整数主键").arg(e.subject);
    case Reason::ColumnDiffers:
        return QStringLiteral("数据表“%1”的字段“%2”的类型、排序规则或约束与本程序创建的不同").arg(e.subject, e.field);
    case Reason::ExtraColumn: return QStringLiteral("数据表“%1”含有本程序不会创建的字段“%2”").arg(e.subject, e.field);
    case Reason::IndexDiffers: return QStringLiteral("数据表“%1”含有本程序不会创建的索引“%2”").arg(e.subject, e.field);
    // e.subject carries the question's number as text.
    case Reason::EmptyQuestion: return QStringLiteral("第%1道题目是空的").arg(e.subject);
    case Reason::PasswordInAddress:
        return QStringLiteral("密码不能写在连接地址中，请使用 ~/.pgpass 或 PGPASSFILE");
    case Reason::BadAddress: return QStringLiteral("连接地址无法识别");
    case Reason::CannotConnect: return QStringLiteral("无法连接数据库服务器") + driverDetail(e);
    case Reason::NotSetUp: return QStringLiteral("服务器上还没有本程序的数据表，请管理员运行 veldantis --init-server");
    case Reason::OlderVersion:
        return QStringLiteral("服务器上的数据表来自旧版本的程序，请管理员运行 veldantis --init-server");
    case Reason::WrongColumnType:
        return QStringLiteral("数据表“%1”的字段“%2”类型不对（%3）").arg(e.subject, e.field, e.detail);
    case Reason::NoUniqueName: return QStringLiteral("数据表“用户”缺少按字节比较的用户名唯一索引");
    case Reason::ForeignObjects:
        return QStringLiteral("数据表“%1”上有不属于本程序的触发器、规则或视图（%2）").arg(e.subject, e.detail);
    case Reason::NotUtf8: return QStringLiteral("数据库的编码不是 UTF8（%1）").arg(e.detail);
    case Reason::NoConnectTimeout:
        return QStringLiteral("连接地址中的 connect_timeout 为 0（无限等待），请去掉它或设为至少 1 秒");
    case Reason::ReadOnlyServer:
        return QStringLiteral("该服务器只读（可能是备用服务器），座位须连接主服务器，请联系管理员");
    case Reason::SetUpLocked:
        return QStringLiteral("另一个程序持有设置锁（可能有人同时在运行 --init-server），请稍后再试") + driverDetail(e);
    case Reason::NoPermission: return QStringLiteral("数据库拒绝了此操作（权限不足）") + driverDetail(e);
    case Reason::ConnectionLost: return QStringLiteral("与数据库服务器的连接已断开") + driverDetail(e);
    // Unlisted reasons show only the driver's words, which may be an empty string.
    default: return driverDetail(e);
    }
}

// What the operation did not do, in front of the reason.
QString action(const StoreError& e)
{
    // Operations without a case, among them Open and WriteField, give an empty action.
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
    // SetUpLocked is a Busy error but skips this branch, so it reaches refusalReason's lock
    // sentence, which carries the driver detail.
    if (e.kind == StoreError::Kind::Busy && e.reason != Reason::SetUpLocked) {
        // TimedOut gets the server time-limit wording; every other busy reason gets the in-use
        // wording.
        const QString busy = e.reason == Reason::TimedOut
                                 ? QStringLiteral("数据库服务器没有在限定时间内完成，请稍后再试")
                                 : QStringLiteral("数据库正被其他程序使用，请稍后再试");
        if (e.op == Op::Open)
            return (isServer(e) ? QStringLiteral("无法使用数据库 ") + e.location
                                : QStringLiteral("无法使用数据库文件 ") + QDir::toNativeSeparators(e.location))
                   + QStringLiteral("：") + busy;
        // With no action sentence the busy line stands alone, without a leading "："; a busy
        // SaveResult reads "测评结果没有保存：数据库正被其他程序使用，请稍后再试".
        return action(e).isEmpty() ? busy : action(e) + QStringLiteral("：") + busy;
    }
    // Every Open failure goes through refusalReason, so a reason such as NoPermission is worded
    // differently at open time than in the later cases below.
    if (e.op == Op::Open)
        return (isServer(e) ? QStringLiteral("无法使用数据库 ") + e.location
                            : QStringLiteral("无法使用数据库文件 ") + QDir::toNativeSeparators(e.location))
               + QStringLiteral("：")
               + refusalReason(e);
    switch (e.reason) {
    case Reason::NotOpen: return action(e) + QStringLiteral("：数据库尚未打开");
    case Reason::UserMissing: return action(e) + QStringLiteral("：找不到用户“%1”的记录").arg(e.subject);
    // These two drop the action sentence and end with a full stop, unlike their open-time wording.
    case Reason::TooFewQuestions: return QStringLiteral("题目表中的题目不足%1道。").arg(QUESTION_BANK_SIZE);
    case Reason::EmptyQuestion: return QStringLiteral("题目表中的第%1道题目是空的。").arg(e.subject);
    case Reason::UnknownTable: return QStringLiteral("打开数据表失败：没有名为“%1”的数据表").arg(e.subject);
    case Reason::UnknownField: return QStringLiteral("数据表“%1”没有可写的字段“%2”").arg(e.subject, e.field);
    case Reason::NoOpenTable: return QStringLiteral("没有打开的数据表，无法添加记录");
    case Reason::NoCurrentRow:
        // WriteField has no action sentence, so this case names the unwritten field instead.
        if (e.op == Op::WriteField)
            return QStringLiteral("没有当前记录，字段“%1”没有写入").arg(e.field);
        return action(e) + QStringLiteral("：没有当前记录");
    case Reason::NoNewId: return action(e) + QStringLiteral("：无法取得新记录的编号");
    case Reason::RowGone: return action(e) + QStringLiteral("：该记录已不在数据库中");
    case Reason::NoPermission:
        return action(e) + QStringLiteral("：数据库服务器拒绝了此操作（权限不足）") + driverDetail(e);
    case Reason::ConnectionLost:
        // Unlike the open-time wording, this sentence names the server's location.
        return action(e) + QStringLiteral("：与数据库服务器 %1 的连接已断开").arg(e.location) + driverDetail(e);
    case Reason::ReadOnlyServer:
        return action(e) + QStringLiteral("：数据库服务器 %1 只读（可能是备用服务器），座位须连接主服务器，请联系管理员")
                               .arg(e.location);
    case Reason::NoStudentKey:
        // The same reason is worded as a failed login at FindUser and as a seat without this login
        // for every other operation.
        if (e.op == Op::FindUser)
            return QStringLiteral("登录没有完成：服务器上账户“%1”的写入密钥与密码不符，请联系管理员").arg(e.subject);
        return action(e) + QStringLiteral("：“%1”没有在本座位登录，请重新登录后再试").arg(e.subject);
    // Any other reason gives the action followed by the driver's words; when both are empty the
    // result is an empty string.
    default: return action(e) + driverDetail(e);
    }
}

}  // namespace veldantis
