#pragma once

#include "accountservice.h"
#include "resultrecord.h"
#include "session.h"

#include <QTabWidget>
#include <QWidget>

namespace veldantis {

class DetailPage;
class LoginPage;
class PersonalityPage;
class QuestionPage;
class Store;

inline const QString WINDOW_CAPTION = QStringLiteral("Veldantis（霍兰德职业兴趣SDS测试）");
inline constexpr int WINDOW_WIDTH = 800;
inline constexpr int WINDOW_HEIGHT = 600;
inline constexpr int WINDOW_LEFT = 50;
inline constexpr int WINDOW_TOP = 50;

// 选择夹1: four pages under a tab strip exactly TAB_STRIP_HEIGHT high.
class PageTabs : public QTabWidget {
    Q_OBJECT
public:
    explicit PageTabs(QWidget* parent = nullptr);
    void layOutPages();
};

// The one window of the program.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The store stays with the caller and outlives the window.
    explicit MainWindow(Store& store, QWidget* parent = nullptr);

    const Session& session() const { return m_session; }
    QTabWidget* tabs() const { return m_tabs; }

    // What follows the 60th answer, without its notices: the result pages
    // show `record` and the store saves it.
    ResultStorage presentResult(const ResultRecord& record);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onCreated();
    void onUserEntered(const QString& userName);
    void onTestCompleted();
    void fitFrameToOuterSize();

    Store& m_store;
    AccountService m_accounts{m_store};
    Session m_session;
    PageTabs* m_tabs = nullptr;
    LoginPage* m_loginPage = nullptr;
    QuestionPage* m_questionPage = nullptr;
    PersonalityPage* m_personalityPage = nullptr;
    DetailPage* m_detailPage = nullptr;
    bool m_iconSet = false;
};

}  // namespace veldantis
