#include "errortext.h"

#include "messagebox.h"
#include "schema.h"

#include <QCoreApplication>
#include <QDir>

// The words for store errors: written in Chinese, as the window shows them;
// translations/veldantis_en.ts gives the English the commands print outside a
// Chinese locale.
class StoreText {
    Q_DECLARE_TR_FUNCTIONS(StoreText)
};

namespace veldantis {

namespace {

using Op = StoreError::Operation;
using Reason = StoreError::Reason;

// The driver's words as "（…）", or nothing when it has none.
QString driverDetail(const StoreError& e)
{
    return e.detail.isEmpty() ? QString() : StoreText::tr("（%1）").arg(e.detail);
}

bool isServer(const StoreError& e)
{
    return e.location.startsWith(QLatin1String("postgresql://"));
}

// Why a store cannot be used, after "无法使用数据库文件 <path>：".
QString refusalReason(const StoreError& e)
{
    switch (e.reason) {
    case Reason::IsFolder: return StoreText::tr("该路径是一个文件夹");
    case Reason::NoFolder: return StoreText::tr("文件夹不存在");
    case Reason::ParentNotFolder: return StoreText::tr("上级路径不是文件夹");
    case Reason::CannotCreate: return StoreText::tr("无法在该文件夹中创建文件") + driverDetail(e);
    case Reason::SeedIncomplete: return StoreText::tr("程序内置的题目或职业数据不完整");
    case Reason::CannotWriteNew: return StoreText::tr("无法写入新建的文件") + driverDetail(e);
    case Reason::CannotOpen: return StoreText::tr("无法打开该文件") + driverDetail(e);
    case Reason::EngineMissing: return StoreText::tr("本程序尚不能使用这种数据库");
    case Reason::NotRegularFile: return StoreText::tr("该路径不是普通文件（可能是管道、套接字或设备），本程序没有打开它");
    case Reason::DanglingLink: return StoreText::tr("该路径是一个符号链接，但它指向的文件不存在");
    case Reason::Replaced:
        return StoreText::tr("程序运行期间，数据库文件被移走并换成了另一个文件；"
                              "刚才的操作没有进行，再试一次将检查并使用新的文件");
    case Reason::Vanished:
        return StoreText::tr("程序运行期间，数据库文件被删除或移走了；本程序没有重新建一个空的数据库，"
                              "请把文件放回原处后再试");
    case Reason::FileMissing: return StoreText::tr("文件不存在");
    case Reason::ForeignCompanion:
        return StoreText::tr("文件旁的“%1”不是本程序的数据库为它写下的日志文件，本程序没有使用它").arg(e.subject);
    case Reason::ConstraintDiffers:
        return StoreText::tr("数据表“%1”的约束与本程序创建的不同").arg(e.subject);
    case Reason::CannotRead: return StoreText::tr("无法读取该文件");
    case Reason::EmptyFile: return StoreText::tr("文件是空的，不是本程序的数据库");
    case Reason::NotDatabase: return StoreText::tr("文件已损坏或不是本程序的数据库");
    case Reason::Incomplete: return StoreText::tr("文件已损坏或不完整");
    case Reason::ForeignTables: return StoreText::tr("文件不是本程序的数据库");
    case Reason::MissingTable: return StoreText::tr("缺少数据表“%1”").arg(e.subject);
    case Reason::MissingColumn: return StoreText::tr("数据表“%1”缺少字段“%2”").arg(e.subject, e.field);
    case Reason::Unreadable: return StoreText::tr("文件已损坏") + driverDetail(e);
    case Reason::TooFewQuestions: return StoreText::tr("题目少于%1道").arg(QUESTION_BANK_SIZE);
    case Reason::NewerVersion: return StoreText::tr("文件来自更新版本的程序");
    case Reason::UnexpectedTrigger: return StoreText::tr("文件中含有本程序不会创建的触发器“%1”").arg(e.subject);
    case Reason::UnexpectedView: return StoreText::tr("文件中含有本程序不会创建的视图“%1”").arg(e.subject);
    case Reason::TableKindDiffers: return StoreText::tr("数据表“%1”的类型与本程序创建的不同").arg(e.subject);
    case Reason::KeyDiffers: return StoreText::tr("数据表“%1”的字段“id”不是整数主键").arg(e.subject);
    case Reason::ColumnDiffers:
        return StoreText::tr("数据表“%1”的字段“%2”的类型、排序规则或约束与本程序创建的不同").arg(e.subject, e.field);
    case Reason::ExtraColumn: return StoreText::tr("数据表“%1”含有本程序不会创建的字段“%2”").arg(e.subject, e.field);
    case Reason::IndexDiffers: return StoreText::tr("数据表“%1”含有本程序不会创建的索引“%2”").arg(e.subject, e.field);
    case Reason::EmptyQuestion: return StoreText::tr("第%1道题目是空的").arg(e.subject);
    case Reason::PasswordInAddress:
        return StoreText::tr("密码不能写在连接地址中，请使用 ~/.pgpass 或 PGPASSFILE");
    case Reason::BadAddress: return StoreText::tr("连接地址无法识别");
    case Reason::CannotConnect: return StoreText::tr("无法连接数据库服务器") + driverDetail(e);
    case Reason::NotSetUp: return StoreText::tr("服务器上还没有本程序的数据表，请管理员运行 veldantis --init-server");
    case Reason::OlderVersion:
        return StoreText::tr("服务器上的数据表来自旧版本的程序，请管理员运行 veldantis --init-server");
    case Reason::WrongColumnType:
        return StoreText::tr("数据表“%1”的字段“%2”类型不对（%3）").arg(e.subject, e.field, e.detail);
    case Reason::NoUniqueName: return StoreText::tr("数据表“用户”缺少按字节比较的用户名唯一索引");
    case Reason::ForeignObjects:
        return StoreText::tr("数据表“%1”上有不属于本程序的触发器、规则或视图（%2）").arg(e.subject, e.detail);
    case Reason::NotUtf8: return StoreText::tr("数据库的编码不是 UTF8（%1）").arg(e.detail);
    case Reason::NoConnectTimeout:
        return StoreText::tr("连接地址中的 connect_timeout 为 0（无限等待），请去掉它或设为至少 1 秒");
    case Reason::ReadOnlyServer:
        return StoreText::tr("该服务器只读（可能是备用服务器），座位须连接主服务器，请联系管理员");
    case Reason::SetUpLocked:
        return StoreText::tr("另一个程序持有设置锁（可能有人同时在运行 --init-server），请稍后再试") + driverDetail(e);
    case Reason::NoPermission: return StoreText::tr("数据库拒绝了此操作（权限不足）") + driverDetail(e);
    case Reason::ConnectionLost: return StoreText::tr("与数据库服务器的连接已断开") + driverDetail(e);
    default: return driverDetail(e);
    }
}

// What the operation did not do, in front of the reason.
QString action(const StoreError& e)
{
    switch (e.op) {
    case Op::FindUser: return StoreText::tr("查找用户时出错");
    case Op::AddUser: return StoreText::tr("注册没有成功：无法保存新用户");
    case Op::SaveResult: return StoreText::tr("测评结果没有保存");
    case Op::ReadOccupations: return StoreText::tr("无法读取职业列表");
    case Op::ReadQuestions: return StoreText::tr("无法读取数据表“题目”");
    case Op::ReadTable: return StoreText::tr("无法读取数据表“%1”").arg(e.subject);
    case Op::WriteRow: return StoreText::tr("保存记录失败");
    case Op::ReadProgress: return StoreText::tr("无法读取上次未完成的答案");
    case Op::SaveProgress: return StoreText::tr("答案没有保存");
    default: return QString();
    }
}

}  // namespace

QString describe(const StoreError& e)
{
    if (e.ok())
        return {};
    if (e.kind == StoreError::Kind::Busy && e.reason != Reason::SetUpLocked) {
        const QString busy = e.reason == Reason::TimedOut
                                 ? StoreText::tr("数据库服务器没有在限定时间内完成，请稍后再试")
                                 : StoreText::tr("数据库正被其他程序使用，请稍后再试");
        if (e.op == Op::Open)
            return (isServer(e) ? StoreText::tr("无法使用数据库 ") + e.location
                                : StoreText::tr("无法使用数据库文件 ") + QDir::toNativeSeparators(e.location))
                   + StoreText::tr("：") + busy;
        return action(e).isEmpty() ? busy : action(e) + StoreText::tr("：") + busy;
    }
    if (e.op == Op::Open)
        return (isServer(e) ? StoreText::tr("无法使用数据库 ") + e.location
                            : StoreText::tr("无法使用数据库文件 ") + QDir::toNativeSeparators(e.location))
               + StoreText::tr("：")
               + refusalReason(e);
    switch (e.reason) {
    case Reason::NotOpen: return action(e) + StoreText::tr("：数据库尚未打开");
    case Reason::UserMissing: return action(e) + StoreText::tr("：找不到用户“%1”的记录").arg(e.subject);
    case Reason::TooFewQuestions: return StoreText::tr("题目表中的题目不足%1道。").arg(QUESTION_BANK_SIZE);
    case Reason::EmptyQuestion: return StoreText::tr("题目表中的第%1道题目是空的。").arg(e.subject);
    case Reason::UnknownTable: return StoreText::tr("打开数据表失败：没有名为“%1”的数据表").arg(e.subject);
    case Reason::UnknownField: return StoreText::tr("数据表“%1”没有可写的字段“%2”").arg(e.subject, e.field);
    case Reason::NoOpenTable: return StoreText::tr("没有打开的数据表，无法添加记录");
    case Reason::NoCurrentRow:
        if (e.op == Op::WriteField)
            return StoreText::tr("没有当前记录，字段“%1”没有写入").arg(e.field);
        return action(e) + StoreText::tr("：没有当前记录");
    case Reason::NoNewId: return action(e) + StoreText::tr("：无法取得新记录的编号");
    case Reason::RowGone: return action(e) + StoreText::tr("：该记录已不在数据库中");
    case Reason::NoPermission:
        return action(e) + StoreText::tr("：数据库服务器拒绝了此操作（权限不足）") + driverDetail(e);
    case Reason::ConnectionLost:
        return action(e) + StoreText::tr("：与数据库服务器 %1 的连接已断开").arg(e.location) + driverDetail(e);
    case Reason::ReadOnlyServer:
        return action(e) + StoreText::tr("：数据库服务器 %1 只读（可能是备用服务器），座位须连接主服务器，请联系管理员")
                               .arg(e.location);
    case Reason::NoStudentKey:
        if (e.op == Op::FindUser)
            return StoreText::tr("登录没有完成：服务器上账户“%1”的写入密钥与密码不符，请联系管理员").arg(e.subject);
        return action(e) + StoreText::tr("：“%1”没有在本座位登录，请重新登录后再试").arg(e.subject);
    default: return action(e) + driverDetail(e);
    }
}

QString headline(const StoreError& e)
{
    if (e.ok())
        return {};
    const QString where = isServer(e) ? e.location : QDir::toNativeSeparators(e.location);
    if (e.kind == StoreError::Kind::Busy)
        return StoreText::tr("数据库正被其他程序使用，请稍后再试；一直这样时，请联系老师");
    switch (e.reason) {
    case Reason::CannotConnect:
    case Reason::ConnectionLost:
        return StoreText::tr("无法连接数据库服务器 %1，请联系老师").arg(where);
    case Reason::NoPermission:
        return StoreText::tr("数据库拒绝了此操作（权限不足），请联系老师");
    case Reason::NotSetUp:
    case Reason::OlderVersion:
        return StoreText::tr("数据库服务器还没有为本程序准备好，请联系老师");
    default:
        break;
    }
    if (e.op == Op::Open)
        return (isServer(e) ? StoreText::tr("无法使用数据库 %1，请联系老师")
                            : StoreText::tr("无法使用数据库文件 %1，请联系老师"))
            .arg(where);
    const QString what = action(e);
    return (what.isEmpty() ? StoreText::tr("数据库出错") : what) + StoreText::tr("，请联系老师");
}

void notifyStoreError(const StoreError& e)
{
    notify(headline(e), DATABASE_ERROR_TITLE, describe(e));
}

}  // namespace veldantis
