#include "accountservice.h"

#include "passwordhash.h"
#include "store.h"

namespace veldantis {

AccountService::AccountService(Store& store) : m_store(&store) {}

AccountService::Result AccountService::login(const QString& typedName, const QString& typedPassword)
{
    if (typedName.isEmpty() || typedPassword.isEmpty())
        return {Outcome::EmptyInput, {}, {}};
    if (StoreError e = m_store->open(); e.failed())
        return {Outcome::StoreFailed, {}, e};

    const auto user = m_store->findUser(typedName.trimmed());
    if (!user)
        return {Outcome::StoreFailed, {}, user.error};
    if (!*user || !verifyPassword((*user)->passwordHash, typedPassword))
        return {Outcome::WrongPassword, {}, {}};
    return {Outcome::LoggedIn, (*user)->name, {}};
}

AccountService::Result AccountService::registerUser(const QString& typedName, const QString& typedPassword)
{
    if (typedName.isEmpty() || typedPassword.isEmpty())
        return {Outcome::EmptyInput, {}, {}};
    if (StoreError e = m_store->open(); e.failed())
        return {Outcome::StoreFailed, {}, e};

    const QString name = typedName.trimmed();
    const QString hash = hashPassword(typedPassword);
    if (hash.isEmpty())
        return {Outcome::HashFailed, {}, {}};
    const auto added = m_store->addUser(name, hash);
    if (!added)
        return {Outcome::StoreFailed, {}, added.error};
    return {*added == Store::AddUserOutcome::Added ? Outcome::Registered : Outcome::Duplicate, name, {}};
}

}  // namespace veldantis
