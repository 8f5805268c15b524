#include "accountservice.h"
#include "passwordhash.h"
#include "sqlfixture.h"
#include "store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace veldantis;
using Outcome = AccountService::Outcome;

Q_DECLARE_METATYPE(veldantis::AccountService::Outcome)
Q_DECLARE_METATYPE(veldantis::PasswordCheck)

namespace {

const QString FILE_NAME = QStringLiteral("holland.mdb");

// One window's database and the service behind its login page.
struct Fixture {
    QTemporaryDir dir;
    QString path = dir.filePath(FILE_NAME);
    Store store{StoreLocation::fromString(path)};
    AccountService accounts{store};

    QList<QVariantList> storedUsers()
    {
        RawSql raw(path);
        return raw.rows(QStringLiteral("SELECT \"name\", \"password\" FROM \"用户\" ORDER BY \"id\""));
    }
};

}  // namespace

class TestAccounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void passwordHashing();
    void plantedHashCostIsRefused_data();
    void plantedHashCostIsRefused();
    void damagedAccountIsToldApart();
    void emptyBoxTouchesNothing_data();
    void emptyBoxTouchesNothing();
    void registerThenLogIn_data();
    void registerThenLogIn();
    void passwordsAndNamesCompareExactly();
    void emojiAtThePasswordLimit();
    void refusedInputTouchesNothing_data();
    void refusedInputTouchesNothing();
    void unusableDatabaseIsAnError();
};

void TestAccounts::passwordHashing()
{
    const QString password = QStringLiteral(" 密码 pass😀 ");
    const QString hash1 = hashPassword(password);
    const QString hash2 = hashPassword(password);
    QVERIFY(hash1.startsWith(QStringLiteral("$argon2id$")));
    QVERIFY(hash1 != hash2);  // salted
    QVERIFY(!hash1.contains(password.trimmed()));
    QVERIFY(verifyPassword(hash1, password));
    QVERIFY(verifyPassword(hash2, password));
    QVERIFY(!verifyPassword(hash1, password.trimmed()));
    QVERIFY(!verifyPassword(hash1, QString()));
    // A stored value that is not a hash (an older file's plain password) never matches.
    QVERIFY(!verifyPassword(password, password));
    QVERIFY(!verifyPassword(QString(), QString()));
    QVERIFY(!verifyPassword(QString(500, u'$'), password));
}

// A stored hash's cost is read before any work: one far beyond the program's
// own is refused at once, not computed for minutes.
void TestAccounts::plantedHashCostIsRefused_data()
{
    QTest::addColumn<QString>("parameters");  // in place of the hash's own "m=65536,t=2,p=1"
    QTest::addColumn<PasswordCheck>("expected");
    QTest::newRow("the program's own") << "m=65536,t=2,p=1" << PasswordCheck::Matches;
    QTest::newRow("within the margin: computed, no match") << "m=65536,t=3,p=1" << PasswordCheck::DoesNotMatch;
    QTest::newRow("t=4294967295") << "m=65536,t=4294967295,p=1" << PasswordCheck::Unusable;
    QTest::newRow("m=4194304 (4 GiB)") << "m=4194304,t=2,p=1" << PasswordCheck::Unusable;
    QTest::newRow("t just over twice ours") << "m=65536,t=5,p=1" << PasswordCheck::Unusable;
    QTest::newRow("m just over twice ours") << "m=131073,t=2,p=1" << PasswordCheck::Unusable;
    QTest::newRow("many lanes") << "m=65536,t=2,p=255" << PasswordCheck::Unusable;
    QTest::newRow("a number too long to read") << "m=65536,t=000000000002,p=1" << PasswordCheck::Unusable;
    QTest::newRow("parameters out of order") << "t=2,m=65536,p=1" << PasswordCheck::Unusable;
    QTest::newRow("no parameters") << "" << PasswordCheck::Unusable;
}

void TestAccounts::plantedHashCostIsRefused()
{
    QFETCH(QString, parameters);
    QFETCH(PasswordCheck, expected);
    const QString password = QStringLiteral("topsecret");
    QString hash = hashPassword(password);
    const QString own = QStringLiteral("$m=65536,t=2,p=1$");
    QVERIFY2(hash.contains(own), qPrintable(hash));
    hash.replace(own, u'$' + parameters + u'$');
    QCOMPARE(checkPassword(hash, password), expected);
}

// The login page tells a damaged account apart from a wrong password.
void TestAccounts::damagedAccountIsToldApart()
{
    Fixture f;
    QCOMPARE(f.accounts.registerUser(QStringLiteral("李雷"), QStringLiteral("topsecret")).outcome, Outcome::Registered);
    {
        RawSql raw(f.path);
        QVERIFY(raw.exec(QStringLiteral("UPDATE \"用户\" SET \"password\" = "
                                        "replace(\"password\", ',t=2,', ',t=4294967295,')")));
    }
    QCOMPARE(f.accounts.login(QStringLiteral("李雷"), QStringLiteral("topsecret")).outcome, Outcome::DamagedAccount);
    QCOMPARE(f.accounts.login(QStringLiteral("李雷"), QStringLiteral("wrong")).outcome, Outcome::DamagedAccount);
}

void TestAccounts::emptyBoxTouchesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("both empty") << "" << "";
    QTest::newRow("name empty") << "" << "secret";
    QTest::newRow("password empty") << "王小明" << "";
}

void TestAccounts::emptyBoxTouchesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    Fixture f;
    QCOMPARE(f.accounts.login(name, password).outcome, Outcome::EmptyInput);
    QCOMPARE(f.accounts.registerUser(name, password).outcome, Outcome::EmptyInput);
    QVERIFY(!f.store.isOpen());
    QVERIFY(QDir(f.dir.path()).isEmpty());  // the file is not even created
}

void TestAccounts::registerThenLogIn_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("chinese") << "王小明" << "王小明";
    QTest::newRow("surrounding spaces") << "  李雷 " << "李雷";
    QTest::newRow("full-width spaces") << "\u3000韩梅梅\u3000" << "韩梅梅";
    QTest::newRow("tabs and mixed") << "\t \u3000Tom\u3000 \n" << "Tom";
    QTest::newRow("inner spaces kept") << " 王 小\u3000明 " << "王 小\u3000明";
    QTest::newRow("spaces only: the empty name") << "   " << "";
    QTest::newRow("sql in the name") << "Robert'); DROP TABLE \"用户\";--" << "Robert'); DROP TABLE \"用户\";--";
    QTest::newRow("quotes and emoji") << "O'Neil \"😀\" `x`; %_" << "O'Neil \"😀\" `x`; %_";
    QTest::newRow("32 characters") << QString(32, u'名') << QString(32, u'名');
    // 64 UTF-16 units, 32 characters: counted whole, never cut in half.
    QTest::newRow("32 emoji") << QStringLiteral("😀").repeated(32) << QStringLiteral("😀").repeated(32);
    QTest::newRow("emoji as the 32nd character") << QString(31, u'名') + QStringLiteral("😀")
                                                 << QString(31, u'名') + QStringLiteral("😀");
}

void TestAccounts::registerThenLogIn()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const QString password = QStringLiteral("p@ss word'--");
    Fixture f;

    const AccountService::Result registered = f.accounts.registerUser(typed, password);
    QCOMPARE(registered.outcome, Outcome::Registered);
    QCOMPARE(registered.userName, stored);
    const QList<QVariantList> users = f.storedUsers();
    QCOMPARE(users.size(), 1);
    QCOMPARE(users.at(0).at(0).toString(), stored);
    const QString storedPassword = users.at(0).at(1).toString();
    QVERIFY(storedPassword != password);
    QVERIFY(verifyPassword(storedPassword, password));

    const AccountService::Result loggedIn = f.accounts.login(typed, password);
    QCOMPARE(loggedIn.outcome, Outcome::LoggedIn);
    QCOMPARE(loggedIn.userName, stored);
    QCOMPARE(f.accounts.login(typed, QStringLiteral("wrong")).outcome, Outcome::WrongPassword);

    const AccountService::Result again = f.accounts.registerUser(QStringLiteral(" ") + typed, QStringLiteral("x"));
    QCOMPARE(again.outcome, Outcome::Duplicate);
    QCOMPARE(again.userName, stored);
    QCOMPARE(f.storedUsers(), users);

    // Nothing typed changed what a statement did: the questions are all there.
    QCOMPARE(f.store.questions()->size(), 60);
}

void TestAccounts::passwordsAndNamesCompareExactly()
{
    Fixture f;
    QCOMPARE(f.accounts.login(QStringLiteral("Alice"), QStringLiteral("pw")).outcome,
             Outcome::WrongPassword);  // no users yet
    QCOMPARE(f.accounts.registerUser(QStringLiteral("Alice"), QStringLiteral(" pw ")).outcome, Outcome::Registered);
    QCOMPARE(f.accounts.login(QStringLiteral("Alice"), QStringLiteral("pw")).outcome, Outcome::WrongPassword);
    QCOMPARE(f.accounts.login(QStringLiteral("Alice"), QStringLiteral(" PW ")).outcome, Outcome::WrongPassword);
    QCOMPARE(f.accounts.login(QStringLiteral("alice"), QStringLiteral(" pw ")).outcome, Outcome::WrongPassword);
    QCOMPARE(f.accounts.login(QStringLiteral("\u3000Alice "), QStringLiteral(" pw ")).outcome, Outcome::LoggedIn);
    // A name that differs only in case is another user.
    const AccountService::Result other = f.accounts.registerUser(QStringLiteral("alice"), QStringLiteral("pw"));
    QCOMPARE(other.outcome, Outcome::Registered);
    QCOMPARE(f.accounts.login(QStringLiteral("alice"), QStringLiteral("pw")).userName, QStringLiteral("alice"));
}

void TestAccounts::emojiAtThePasswordLimit()
{
    Fixture f;
    const QString head(63, u'a');
    QCOMPARE(f.accounts.registerUser(QStringLiteral("甲"), head + QStringLiteral("😀")).outcome, Outcome::Registered);
    QCOMPARE(f.accounts.login(QStringLiteral("甲"), head + QStringLiteral("😀")).outcome, Outcome::LoggedIn);
    QCOMPARE(f.accounts.login(QStringLiteral("甲"), head + QStringLiteral("?")).outcome, Outcome::WrongPassword);
    QCOMPARE(f.accounts.login(QStringLiteral("甲"), head).outcome, Outcome::WrongPassword);
}

// Refused before the store is opened: nothing is created, looked up or stored.
void TestAccounts::refusedInputTouchesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<Outcome>("atRegistration");
    QTest::addColumn<Outcome>("atLogin");
    const QString pw = QStringLiteral("pw");
    QTest::newRow("33 characters") << QString(32, u'名') + QStringLiteral("😀") << pw << Outcome::NameTooLong
                                   << Outcome::NameTooLong;
    QTest::newRow("65-character password") << "甲" << QString(64, u'a') + QStringLiteral("😀")
                                           << Outcome::PasswordTooLong << Outcome::PasswordTooLong;
    QTest::newRow("NUL") << QStringLiteral("王\u0000明") << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("C0 bell") << "王\u0007明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("inner line break") << "王\n明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("C1 next line") << "王\u0085明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("line separator") << "王\u2028明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("zero-width space") << "王\u200B明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("zero-width joiner") << "王\u200D明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("left-to-right mark") << "王明\u200E" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("right-to-left override") << "\u202E王明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("byte order mark") << "王\uFEFF明" << pw << Outcome::InvalidName << Outcome::WrongPassword;
    QTest::newRow("half an emoji") << QString(QStringLiteral("王")) + QChar(0xD83D) << pw << Outcome::InvalidName
                                   << Outcome::WrongPassword;
    QTest::newRow("half an emoji in the password") << "甲" << QString(QStringLiteral("pw")) + QChar(0xDE00)
                                                   << Outcome::InvalidPassword << Outcome::WrongPassword;
}

void TestAccounts::refusedInputTouchesNothing()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(Outcome, atRegistration);
    QFETCH(Outcome, atLogin);
    Fixture f;
    QCOMPARE(f.accounts.registerUser(name, password).outcome, atRegistration);
    QCOMPARE(f.accounts.login(name, password).outcome, atLogin);
    QVERIFY(!f.store.isOpen());
    QVERIFY(QDir(f.dir.path()).isEmpty());
}

void TestAccounts::unusableDatabaseIsAnError()
{
    const QString password = QStringLiteral("topsecret");
    {
        // A file that is not one of ours: an error, never a wrong password.
        Fixture f;
        QFile file(f.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Standard Jet DB\0 not ours", 25);
        file.close();
        const QByteArray before = fileBytes(f.path);
        for (const AccountService::Result& r :
             {f.accounts.login(QStringLiteral("甲"), password), f.accounts.registerUser(QStringLiteral("甲"), password)}) {
            QCOMPARE(r.outcome, Outcome::StoreFailed);
            QCOMPARE(r.error.op, StoreError::Operation::Open);
            QCOMPARE(r.error.kind, StoreError::Kind::NotOurs);
        }
        QCOMPARE(fileBytes(f.path), before);
    }
    {
        // The users' table vanishes after the file was opened.
        Fixture f;
        QVERIFY(f.store.open().ok());
        {
            RawSql raw(f.path);
            QVERIFY(raw.exec(QStringLiteral("DROP TABLE \"用户\"")));
        }
        const AccountService::Result login = f.accounts.login(QStringLiteral("甲"), password);
        QCOMPARE(login.outcome, Outcome::StoreFailed);
        QCOMPARE(login.error.op, StoreError::Operation::FindUser);
        const AccountService::Result registration = f.accounts.registerUser(QStringLiteral("甲"), password);
        QCOMPARE(registration.outcome, Outcome::StoreFailed);
        QCOMPARE(registration.error.op, StoreError::Operation::AddUser);
        for (const QString& told : {registration.error.detail, registration.error.subject}) {
            QVERIFY(!told.contains(password));
            QVERIFY(!told.contains(QStringLiteral("$argon2")));
        }
    }
}

QTEST_GUILESS_MAIN(TestAccounts)
#include "test_accounts.moc"
