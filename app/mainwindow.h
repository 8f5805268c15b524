#pragma once

#include "accountservice.h"
#include "appstate.h"
#include "assessmentdatabase.h"

#include <QTabWidget>
#include <QWidget>

namespace veldantis {

class DetailPage;
class LoginPage;
class PersonalityPage;
class QuestionPage;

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
    // `databasePath` is holland.mdb beside the executable; tests pass their own.
    explicit MainWindow(const QString& databasePath, QWidget* parent = nullptr);

    AppState& state() { return m_state; }
    AssessmentDatabase& database() { return m_database; }
    QTabWidget* tabs() const { return m_tabs; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onCreated();
    void onUserEntered(const QString& userName);
    void onTestCompleted();
    void fitFrameToOuterSize();

    AppState m_state;
    AssessmentDatabase m_database;  // 数据库连接1 with its record set 记录集1
    AccountService m_accounts{m_database};
    PageTabs* m_tabs = nullptr;
    LoginPage* m_loginPage = nullptr;
    QuestionPage* m_questionPage = nullptr;
    PersonalityPage* m_personalityPage = nullptr;
    DetailPage* m_detailPage = nullptr;
};

}  // namespace veldantis
