#include "accountservice.h"

#include "passwordhash.h"

namespace veldantis {
namespace {

// QChar::isSpace() already counts U+3000 (a space separator); it is named
// here because it is the one that matters most.
bool isNameSpace(QChar c)
{
    return c == QChar(0x3000) || c.isSpace();
}

}  // namespace

AccountService::AccountService(AssessmentDatabase& database) : m_database(&database) {}

QString AccountService::trimName(const QString& typedName)
{
    qsizetype begin = 0;
    qsizetype end = typedName.size();
    while (begin < end && isNameSpace(typedName.at(begin)))
        ++begin;
    while (end > begin && isNameSpace(typedName.at(end - 1)))
        --end;
    return typedName.mid(begin, end - begin);
}

AccountService::Result AccountService::login(const QString& typedName, const QString& typedPassword)
{
    if (typedName.isEmpty() || typedPassword.isEmpty())
        return {Outcome::EmptyInput, {}, {}};
    if (!m_database->openAssessmentDatabase())
        return {Outcome::DatabaseError, {}, m_database->lastError()};

    const std::optional<UserRecord> user = m_database->findUser(trimName(typedName));
    if (!user) {
        if (!m_database->lastError().isEmpty())
            return {Outcome::DatabaseError, {}, m_database->lastError()};
        return {Outcome::WrongPassword, {}, {}};
    }
    if (!verifyPassword(user->passwordHash, typedPassword))
        return {Outcome::WrongPassword, {}, {}};
    return {Outcome::LoggedIn, user->name, {}};
}

AccountService::Result AccountService::registerUser(const QString& typedName,
                                                    const QString& typedPassword)
{
    if (typedName.isEmpty() || typedPassword.isEmpty())
        return {Outcome::EmptyInput, {}, {}};
    if (!m_database->openAssessmentDatabase())
        return {Outcome::DatabaseError, {}, m_database->lastError()};

    const QString name = trimName(typedName);
    const QString hash = hashPassword(typedPassword);
    if (hash.isEmpty())
        return {Outcome::DatabaseError, {},
                QStringLiteral("注册没有成功：无法为密码生成安全的散列值（内存不足）。")};
    switch (m_database->addUserIfAbsent(name, hash)) {
    case AssessmentDatabase::AddUserResult::Added:
        return {Outcome::Registered, name, {}};
    case AssessmentDatabase::AddUserResult::Duplicate:
        return {Outcome::Duplicate, name, {}};
    case AssessmentDatabase::AddUserResult::Failed:
        break;
    }
    return {Outcome::DatabaseError, {},
            QStringLiteral("注册没有成功：") + m_database->lastError()};
}

}  // namespace veldantis
