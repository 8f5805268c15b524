#pragma once

#include <QWidget>

class QPushButton;

namespace veldantis {

class BarChart;
class FittedText;
struct ResultRecord;

// Page 2, 人格特征: the Holland code, the matching occupations and the chart.
class PersonalityPage : public QWidget {
    Q_OBJECT
public:
    explicit PersonalityPage(QWidget* parent = nullptr);

    // The record's code and scores, and the occupations that match the code.
    void showResult(const ResultRecord& record, const QString& occupations);
    // Back to the state before any test: empty code and occupations,
    // placeholder bars.
    void clearResult();

Q_SIGNALS:
    void analysisRequested();  // 结果分析

private:
    FittedText* m_code = nullptr;
    FittedText* m_occupations = nullptr;
    BarChart* m_chart = nullptr;
    QPushButton* m_analysis = nullptr;
};

}  // namespace veldantis
