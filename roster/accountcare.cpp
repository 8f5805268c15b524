/*
 * Carries out account care for students: looking one up by student number or user name, resetting
 * a password, renaming, merging two accounts and deleting a student's data. Each operation first
 * turns its id into a StudentRef through resolve and findStudent, returning resolve's CareOutcome
 * at once when there is none, then calls one store function. Success fills CareOutcome's text;
 * failure fills its Result, the subject the message names and any StoreError. careProblem turns a
 * failed outcome into words, and describe supplies the wording that names a student.
 */
#include "accountcare.h"

#include "accountservice.h"
#include "passwordhash.h"
#include "roster.h"
#include "store.h"

#include <sodium.h>

#include <variant>

namespace veldantis {

namespace {

// An empty struct that only gives tr() a translation context.
struct AccountCare {
    Q_DECLARE_TR_FUNCTIONS(AccountCare)
};
using Result = CareOutcome::Result;

CareOutcome failed(Result result, const QString& subject = {}, const StoreError& error = {})
{
    CareOutcome o;
    o.result = result;
    o.subject = subject;
    o.error = error;
    return o;
}

CareOutcome done(const QString& text)
{
    CareOutcome o;
    o.text = text;
    return o;
}

// The student `id` names, or the outcome that says why there is none.
std::variant<StudentRef, CareOutcome> resolve(Store& store, const QString& id)
{
    const auto found = findStudent(store, id);
    if (!found)
        return failed(Result::StoreFailed, id, found.error);
    if (!*found)
        return failed(Result::UnknownId, id);
    return **found;
}

}  // namespace

QString StudentRef::describe() const
{
    // With no student number the student is off the roster and is named by user name alone.
    if (studentNo.isEmpty())
        return AccountCare::tr("%1（用户名）").arg(userName);
    QStringList parts{AccountCare::tr("学号 %1").arg(studentNo)};
    if (!className.isEmpty())
        parts << className;
    // A userId of 0 marks a roster entry without an account, e.g. "张三（学号 S1，高一(3)班，未注册）".
    parts << (userId == 0 ? AccountCare::tr("未注册") : AccountCare::tr("用户名 %1").arg(userName));
    return AccountCare::tr("%1（%2）").arg(fullName, parts.join(AccountCare::tr("，")));
}

StoreResult<std::optional<StudentRef>> findStudent(Store& store, const QString& id)
{
    if (StoreError e = store.open(); e.failed())
        return e;
    // The id is tried as a roster entry first and only then as an account name, so a matching
    // roster entry wins.
    const auto entry = findRosterEntry(store, id);
    if (!entry)
        return entry.error;
    const auto accounts = readAccounts(store);
    if (!accounts)
        return accounts.error;
    StudentRef ref;
    if (*entry) {
        ref.studentNo = (*entry)->studentNo;
        ref.fullName = (*entry)->fullName;
        ref.className = (*entry)->className;
        ref.userId = (*entry)->userId;
        for (const AccountEntry& a : *accounts)
            if (a.id == ref.userId)
                ref.userName = a.name;
        // A roster link to an account no longer among the accounts is treated as unregistered.
        if (ref.userName.isEmpty())
            ref.userId = 0;  // a link to an account that is gone
        return std::optional<StudentRef>(ref);
    }
    for (const AccountEntry& a : *accounts) {
        if (a.name != id)
            continue;
        ref.userId = a.id;
        ref.userName = a.name;
        // An account found by name still takes the roster details of the roster row it claims, if
        // any.
        const auto claimed = rosterEntryOfUser(store, a.name);
        if (!claimed)
            return claimed.error;
        if (*claimed) {
            ref.studentNo = (*claimed)->studentNo;
            ref.fullName = (*claimed)->fullName;
            ref.className = (*claimed)->className;
        }
        return std::optional<StudentRef>(ref);
    }
    // Neither matched: an empty optional, which resolve turns into UnknownId.
    return std::optional<StudentRef>();
}

QString newPassword()
{
    static const QByteArray alphabet(PASSWORD_ALPHABET);
    // If libsodium cannot be initialised an empty password is returned, which resetPassword
    // reports as HashFailed.
    if (sodium_init() < 0)
        return {};
    QString password;
    for (int i = 0; i < NEW_PASSWORD_LENGTH; ++i)
        password += QLatin1Char(alphabet.at(qsizetype(randombytes_uniform(uint32_t(alphabet.size())))));
    return password;
}

CareOutcome resetPassword(Store& store, const QString& id)
{
    auto resolved = resolve(store, id);
    if (auto* o = std::get_if<CareOutcome>(&resolved))
        return *o;
    const StudentRef& ref = std::get<StudentRef>(resolved);
    if (ref.userId == 0)
        return failed(Result::NotRegistered, id);
    const QString password = newPassword();
    // The hash is left empty when there is no password, so both failures end as HashFailed before
    // the store is touched.
    const QString hash = password.isEmpty() ? QString() : hashPassword(password);
    if (hash.isEmpty())
        return failed(Result::HashFailed, id);
    if (StoreError e = setPasswordHash(store, ref.userId, hash); e.failed())
        return failed(Result::StoreFailed, id, e);
    CareOutcome o = done(AccountCare::tr("%1的新密码：%2").arg(ref.describe(), password));
    // The plain password is returned on its own as well as inside the message text.
    o.password = password;
    return o;
}

CareOutcome renameStudent(Store& store, const QString& id, const QString& typedName)
{
    const QString newName = typedName.trimmed();
    // The name is checked before any store access; the trimmed name is tested, but the typed text
    // is the subject of the failure.
    if (newName.isEmpty() || AccountService::characterCount(newName) > AccountService::MAX_NAME_LENGTH
        || !AccountService::isValidName(newName))
        return failed(Result::InvalidName, typedName);
    auto resolved = resolve(store, id);
    if (auto* o = std::get_if<CareOutcome>(&resolved))
        return *o;
    const StudentRef& ref = std::get<StudentRef>(resolved);
    // A student on the roster only gets a new roster name and keeps their login name; otherwise
    // the account itself is renamed.
    if (!ref.studentNo.isEmpty()) {
        if (StoreError e = renameRosterEntry(store, ref.studentNo, newName); e.failed())
            return failed(Result::StoreFailed, id, e);
        return done(AccountCare::tr("学号 %1 的姓名：%2 → %3（登录名不变）").arg(ref.studentNo, ref.fullName, newName));
    }
    const auto renamed = renameAccount(store, ref.userId, newName);
    if (!renamed)
        return failed(Result::StoreFailed, id, renamed.error);
    if (*renamed == RenameOutcome::NameTaken)
        return failed(Result::NameTaken, newName);
    return done(AccountCare::tr("用户名：%1 → %2").arg(ref.userName, newName));
}

CareOutcome mergeStudents(Store& store, const QString& fromId, const QString& intoId)
{
    auto from = resolve(store, fromId);
    if (auto* o = std::get_if<CareOutcome>(&from))
        return *o;
    auto into = resolve(store, intoId);
    if (auto* o = std::get_if<CareOutcome>(&into))
        return *o;
    const StudentRef& a = std::get<StudentRef>(from);
    const StudentRef& b = std::get<StudentRef>(into);
    // Both students need an account and must differ; the source is checked first, so it is the one
    // reported when neither has an account.
    if (a.userId == 0)
        return failed(Result::NotRegistered, fromId);
    if (b.userId == 0)
        return failed(Result::NotRegistered, intoId);
    if (a.userId == b.userId)
        return failed(Result::SameStudent, intoId);
    const auto counts = mergeAccounts(store, a.userId, b.userId);
    if (!counts)
        return failed(Result::StoreFailed, fromId, counts.error);
    // The counts come from mergeAccounts: tests and unfinished answers moved from a into b.
    QString text = AccountCare::tr("已把 %1 的 %2 次测评和 %3 个未完成的答案并入 %4，并删除了 %1")
                       .arg(a.describe())
                       .arg(counts->tests)
                       .arg(counts->answers)
                       .arg(b.describe());
    // Unfinished answers of a that were discarded, per the dropped count, are mentioned only when
    // there were some.
    if (counts->answersDropped > 0)
        text += AccountCare::tr("\n%1 自己有未完成的测评，%2 的 %3 个未完成的答案已丢弃")
                    .arg(b.describe(), a.describe())
                    .arg(counts->answersDropped);
    return done(text);
}

CareOutcome deleteStudentData(Store& store, const QString& id)
{
    auto resolved = resolve(store, id);
    if (auto* o = std::get_if<CareOutcome>(&resolved))
        return *o;
    const StudentRef& ref = std::get<StudentRef>(resolved);
    // Both the account id and the student number are passed, so a roster-only student with userId
    // 0 can still be deleted; rosterRow tells whether a roster row went too.
    const auto counts = deleteStudent(store, ref.userId, ref.studentNo);
    if (!counts)
        return failed(Result::StoreFailed, id, counts.error);
    return done(AccountCare::tr("已删除 %1：%2 次测评，%3 个未完成的答案%4")
                    .arg(ref.describe())
                    .arg(counts->tests)
                    .arg(counts->answers)
                    .arg(counts->rosterRow ? AccountCare::tr("，名单中的一行") : QString()));
}

QString careProblem(const CareOutcome& outcome)
{
    // Done yields an empty text; StoreFailed falls through to the composed database message.
    switch (outcome.result) {
    case Result::Done: return {};
    case Result::UnknownId: return AccountCare::tr("没有学号或用户名为“%1”的学生").arg(outcome.subject);
    case Result::NotRegistered: return AccountCare::tr("学号 %1 还没有注册账户").arg(outcome.subject);
    case Result::NameTaken: return AccountCare::tr("已存在注册用户“%1”").arg(outcome.subject);
    case Result::InvalidName:
        return AccountCare::tr("“%1”不能用作姓名或用户名（不能为空，最多 %2 个字符，不能有控制字符）")
            .arg(outcome.subject)
            .arg(AccountService::MAX_NAME_LENGTH);
    case Result::SameStudent: return AccountCare::tr("两个 ID 指的是同一个账户");
    case Result::HashFailed: return AccountCare::tr("无法生成密码的散列值（内存不足）");
    case Result::StoreFailed: break;
    }
    const StoreError& e = outcome.error;
    // Location and detail are added only when present, e.g. "数据库操作失败：X（Y）".
    QString text = AccountCare::tr("数据库操作失败");
    if (!e.location.isEmpty())
        text += AccountCare::tr("：") + e.location;
    if (!e.detail.isEmpty())
        text += AccountCare::tr("（") + e.detail + AccountCare::tr("）");
    return text;
}

}  // namespace veldantis
