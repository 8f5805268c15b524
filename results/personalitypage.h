#pragma once

#include <QWidget>

class QPushButton;

namespace veldantis {

class BannerLabel;
class BarChart;
class FittedText;
struct CodeOccupations;
struct ResultRecord;

// Page 2, 人格特征: the Holland code, the matching occupations and the chart.
class PersonalityPage : public QWidget {
    Q_OBJECT
public:
    explicit PersonalityPage(QWidget* parent = nullptr);

    // The record's code and scores, and the occupations that match the code.
    void showResult(const ResultRecord& record, const QString& occupations);
    // The same, the occupations under a heading per code when there are
    // several, and under the code what it means for the student: `dateLine`
    // (when the test was taken) first, then the code in their own words.
    void showResult(const ResultRecord& record, const QList<CodeOccupations>& groups,
                    const QString& dateLine = QString());
    // What the box under the code shows.
    QString explanation() const;
    // Back to the state before any test: empty code and occupations, no bars.
    void clearResult();
    // Whether the banner opens the guide when the pointer passes over it.
    void setBannerOpensOnHover(bool on);

Q_SIGNALS:
    void analysisRequested();  // 结果分析
    void logoutRequested();    // 退出登录

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showScores(const ResultRecord& record);
    void showGeneralExplanation();

    FittedText* m_code = nullptr;
    FittedText* m_occupations = nullptr;
    FittedText* m_explanation = nullptr;
    BarChart* m_chart = nullptr;
    QPushButton* m_analysis = nullptr;
    BannerLabel* m_banner = nullptr;
    // The general explanation is fitted to its box when the page is first
    // shown, not at start-up: fitting it reads the glyphs of the whole text.
    bool m_shownOnce = false;
    bool m_generalPending = false;
};

}  // namespace veldantis
