#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace veldantis {

class AccountService;

// Page 0, 用户登陆: the introduction and the login box.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(AccountService& accounts, QWidget* parent = nullptr);

    QPushButton* loginButton() const { return m_loginButton; }
    QPushButton* registerButton() const { return m_registerButton; }
    QLineEdit* nameEdit() const { return m_nameEdit; }

    // Shows whether the name box takes a 学号 (the service's roster mode).
    void showRosterMode();

    // Empties the name and password boxes.
    void clearCredentials();

Q_SIGNALS:
    // A login or registration succeeded; `userName` is the stored name.
    void userEntered(const QString& userName);
    // A login or registration is about to be tried, before anything is checked.
    void attemptStarted();
    // The attempt let nobody in (bad input, wrong password, taken name, error).
    void attemptRefused();

private:
    void onLogin();
    void onRegister();

    AccountService& m_accounts;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QPushButton* m_registerButton = nullptr;
    QPushButton* m_loginButton = nullptr;
};

}  // namespace veldantis
