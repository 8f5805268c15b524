/*
 * Builds the fixed-position introduction page with its login box and turns the two buttons'
 * results into messages and signals. onLogin and onRegister read both boxes, emit attemptStarted
 * and ask the AccountService. They emit attemptRefused for anything but success, then show one
 * message per outcome. Input problems leave both boxes as typed; every other outcome clears the
 * password. Success emits userEntered with the name the service returned, and showRosterMode and
 * clearCredentials let the owner match the service's mode and empty the boxes.
 */
#include "loginpage.h"

#include "accountservice.h"
#include "content.h"
#include "controls.h"
#include "errortext.h"
#include "messagebox.h"
#include "typography.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace veldantis {

namespace {
// The one title shared by input, login and registration refusals alike.
const QString TITLE_LOGIN_ERROR = QStringLiteral("登陆错误");

// The boxes cut nothing (a cut can split a character in two): input that is
// too long or cannot be a name is refused here with a message, the boxes
// left as they are for correcting. False when there was nothing to say.
bool refuseInput(AccountService::Outcome outcome)
{
    using Outcome = AccountService::Outcome;
    // Only the four input outcomes get a message here; EmptyInput is left to each caller because
    // its wording names the button that was pressed.
    switch (outcome) {
    case Outcome::NameTooLong:
        // The limit is filled in from AccountService, so the message and the check can never
        // disagree.
        notify(QStringLiteral("用户名不能超过%1个字符，请重新输入！").arg(AccountService::MAX_NAME_LENGTH),
               TITLE_LOGIN_ERROR);
        return true;
    case Outcome::PasswordTooLong:
        notify(QStringLiteral("密码不能超过%1个字符，请重新输入！").arg(AccountService::MAX_PASSWORD_LENGTH),
               TITLE_LOGIN_ERROR);
        return true;
    case Outcome::InvalidName:
        notify(QStringLiteral("用户名中不能含有控制字符、换行符或不可见的格式字符，请重新输入！"), TITLE_LOGIN_ERROR);
        return true;
    case Outcome::InvalidPassword:
        notify(QStringLiteral("密码中含有无效的字符，请重新输入！"), TITLE_LOGIN_ERROR);
        return true;
    default:
        return false;
    }
}
}  // namespace

LoginPage::LoginPage(AccountService& accounts, QWidget* parent)
    : QWidget(parent), m_accounts(accounts)
{
    // Looks shared by the two long texts and by the field captions further down.
    const LabelLook longText{layoutFont(FACE_KAI, 16), BLACK, Frame::Raised,
                             Qt::AlignLeft | Qt::AlignVCenter, true};
    const LabelLook caption{defaultFont(), BLACK, Frame::Raised};

    // Children of a group box take coordinates inside that box; only the boxes placed on the page
    // itself go through onPage.
    auto* intro = makeGroupBox(this, QStringLiteral("分组框1"), onPage(6, 20, 784, 352));
    makePicture(intro, QStringLiteral("图片框2"), {1, 7, 118, 148}, PICTURE_PORTRAIT, Frame::Raised)
        ->setAccessibleName(QStringLiteral("霍兰德教授的肖像"));
    makeLabel(intro, QStringLiteral("标签2"), {122, 8, 658, 147}, assetText(QStringLiteral("biography")),
              longText);
    makeLabel(intro, QStringLiteral("标签1"), {3, 156, 551, 192}, assetText(QStringLiteral("intro")),
              longText);
    // Lies over the lower right of the introduction box.
    makePicture(this, QStringLiteral("图片框1"), onPage(562, 175, 224, 192), PICTURE_RADAR,
                Frame::Raised)
        ->setAccessibleName(QStringLiteral("雷达图：六种类型得分示例"));

    auto* band = makeGroupBox(this, QStringLiteral("分组框2"), onPage(5, 367, 785, 198));
    makePicture(band, QStringLiteral("图片框4"), {3, 8, 202, 187}, PICTURE_MAGNIFIER, Frame::Raised)
        ->setAccessibleName(QStringLiteral("放大镜照着键盘上的 JOB 三个键"));
    makePicture(band, QStringLiteral("图片框3"), {205, 7, 350, 188}, PICTURE_HEXAGON, Frame::Raised)
        ->setAccessibleName(QStringLiteral("霍兰德六边形：六种类型及其关系"));

    // The login box sits inside the lower band, at its right, beside the two band pictures.
    auto* loginBox = makeGroupBox(band, QStringLiteral("分组框3"), {558, 0, 226, 198});
    makeLabel(loginBox, QStringLiteral("标签7"), {13, 17, 200, 60},
              QStringLiteral("提示：输入用户信息才能进行测评，注册用户直接输入用户名和密码，"
                             "未注册用户请先进行注册登记。"),
              {layoutFont(FACE_KAI, 14), BLUE, Frame::Line, Qt::AlignLeft | Qt::AlignVCenter, true});
    makeLabel(loginBox, QStringLiteral("标签3"), {13, 88, 64, 28}, QStringLiteral("用户姓名："), caption);
    m_nameEdit = makeEdit(loginBox, QStringLiteral("编辑框1"), {93, 88, 120, 28}, false);
    m_nameEdit->setAccessibleName(QStringLiteral("用户姓名"));
    m_nameEdit->setAccessibleDescription(QStringLiteral("输入用户名；新用户输入后按“新用户注册”"));
    makeLabel(loginBox, QStringLiteral("标签4"), {13, 122, 64, 28}, QStringLiteral("登陆密码："), caption);
    m_passwordEdit = makeEdit(loginBox, QStringLiteral("编辑框2"), {93, 122, 120, 28}, true);
    m_passwordEdit->setAccessibleName(QStringLiteral("登陆密码"));
    m_passwordEdit->setAccessibleDescription(QStringLiteral("输入密码后按回车键登陆"));
    m_registerButton = makeButton(loginBox, QStringLiteral("注册"), {13, 157, 92, 28},
                                  QStringLiteral("新用户注册"), defaultFont());
    m_loginButton = makeButton(loginBox, QStringLiteral("登陆"), {122, 157, 92, 28},
                               QStringLiteral("已注册，登陆"), defaultFont());

    // Tab runs name, password, login, register, so the login button is reached before the register
    // button even though it sits to its right.
    setTabOrder(m_nameEdit, m_passwordEdit);
    setTabOrder(m_passwordEdit, m_loginButton);
    setTabOrder(m_loginButton, m_registerButton);
    // Return in the password box logs in, as the button beside it would.
    connect(m_passwordEdit, &QLineEdit::returnPressed, this, &LoginPage::onLogin);

    connect(m_loginButton, &QPushButton::clicked, this, &LoginPage::onLogin);
    connect(m_registerButton, &QPushButton::clicked, this, &LoginPage::onRegister);
    // The first thing a student types is the name.
    m_nameEdit->setFocus();
}

void LoginPage::showRosterMode()
{
    const bool roster = m_accounts.rosterMode();
    // Placeholder and spoken description follow the mode; the empty placeholder in normal mode
    // removes an earlier roster hint.
    m_nameEdit->setPlaceholderText(roster ? QStringLiteral("学号") : QString());
    m_nameEdit->setAccessibleDescription(roster ? QStringLiteral("输入学号；第一次使用时输入学号和新密码后按“新用户注册”")
                                                : QStringLiteral("输入用户名；新用户输入后按“新用户注册”"));
}

void LoginPage::clearCredentials()
{
    m_nameEdit->clear();
    m_passwordEdit->clear();
}

void LoginPage::onLogin()
{
    // Both texts go to the service untouched; the service trims the name and keeps the password
    // exactly as typed.
    const QString name = m_nameEdit->text();
    const QString password = m_passwordEdit->text();
    // Sent before any check, so a listener sees every press, even one with empty boxes.
    Q_EMIT attemptStarted();
    const AccountService::Result result = m_accounts.login(name, password);
    // Every outcome but LoggedIn is a refusal, and the signal goes out before any message is
    // shown.
    if (result.outcome != AccountService::Outcome::LoggedIn)
        Q_EMIT attemptRefused();
    // Like the input problems below, empty input returns before the password is cleared, so
    // nothing typed is lost.
    if (result.outcome == AccountService::Outcome::EmptyInput) {
        notify(QStringLiteral("请先输入用户名和密码，再进行登陆！"), TITLE_LOGIN_ERROR);
        return;
    }
    if (refuseInput(result.outcome))
        return;
    m_passwordEdit->clear();  // the next person at this machine must not find it there
    // The default message covers WrongPassword and every outcome without a case of its own.
    switch (result.outcome) {
    case AccountService::Outcome::LoggedIn:
        notify(QStringLiteral("登陆成功，现在可以开始测评了！"), QStringLiteral("登陆成功"));
        // The success message comes first, then the signal that moves the page on.
        Q_EMIT userEntered(result.userName);
        break;
    case AccountService::Outcome::StoreFailed:
        notify(describe(result.error), DATABASE_ERROR_TITLE);
        break;
    case AccountService::Outcome::DamagedAccount:
        notify(QStringLiteral("该用户的密码记录已损坏，无法核对密码，请与管理员联系。"), TITLE_LOGIN_ERROR);
        break;
    default:
        notify(QStringLiteral("密码错误，请重新输入！"), QStringLiteral("密码错误"));
        break;
    }
}

void LoginPage::onRegister()
{
    const QString name = m_nameEdit->text();
    const QString password = m_passwordEdit->text();
    Q_EMIT attemptStarted();
    const AccountService::Result result = m_accounts.registerUser(name, password);
    // Only Registered counts as success; Duplicate and NotOnRoster are refusals like any error.
    if (result.outcome != AccountService::Outcome::Registered)
        Q_EMIT attemptRefused();
    if (result.outcome == AccountService::Outcome::EmptyInput) {
        notify(QStringLiteral("请先输入用户名和密码，再进行注册！"), TITLE_LOGIN_ERROR);
        return;
    }
    if (refuseInput(result.outcome))
        return;
    m_passwordEdit->clear();
    switch (result.outcome) {
    case AccountService::Outcome::Registered:
        // A registration enters without a message of its own, unlike a login.
        Q_EMIT userEntered(result.userName);
        break;
    case AccountService::Outcome::Duplicate:
        // The name shown is the one the service returned: trimmed, or the student number in roster
        // mode.
        notify(QStringLiteral("用户：") + result.userName +
                   QStringLiteral("已经注册，请直接登陆或以其它用户名重新注册!"),
               QStringLiteral("已存在注册用户"));
        break;
    case AccountService::Outcome::NotOnRoster:
        notify(QStringLiteral("名单中没有学号 %1，请联系老师").arg(result.userName), TITLE_LOGIN_ERROR);
        break;
    case AccountService::Outcome::HashFailed:
        notify(QStringLiteral("注册没有成功：无法为密码生成安全的散列值（内存不足）。"), DATABASE_ERROR_TITLE);
        break;
    // StoreFailed lands here and shows the store's own error text.
    default:
        notify(describe(result.error), DATABASE_ERROR_TITLE);
        break;
    }
}

}  // namespace veldantis
