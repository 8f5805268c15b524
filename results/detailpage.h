#pragma once

#include "scoringkey.h"

#include <QRect>
#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace veldantis {

class FittedText;

struct ResultRecord;

inline constexpr int ROW_TOP = 60;
inline constexpr int ROW_PITCH = 122;
inline constexpr int HIDDEN_TOP = 1000;  // below the visible part of the page
// The report buttons, in 分组框10 right of the title, above the headers.
inline const QRect SAVE_REPORT_GEOMETRY{598, 6, 88, 28};
inline const QRect PRINT_REPORT_GEOMETRY{692, 6, 88, 28};

// Page 3, 详细结果: one row of four labels per type, moved into rank order.
class DetailPage : public QWidget {
    Q_OBJECT
public:
    explicit DetailPage(QWidget* parent = nullptr);

    // The rows of the record's four highest types at 60, 182, 304, 426, the
    // others parked; `dateLine` (when the test was taken) heads the note.
    void showResult(const ResultRecord& record, const QString& dateLine = QString());
    // All 24 type-row labels out of sight, rows R, I, A, S, E, C in turn,
    // and no note.
    void clearResult();

    // The line about tied scores and a flat profile; empty without a result.
    QString note() const;

    // 保存报告 and 打印 work only while a finished test is shown.
    void setReportAvailable(bool available);

Q_SIGNALS:
    void saveReportRequested();
    void printReportRequested();

private:
    void setRowTop(HollandType type, int top);

    std::array<std::array<QLabel*, 4>, TYPE_COUNT> m_rows{};  // by HollandType
    QPushButton* m_saveReport = nullptr;
    QPushButton* m_printReport = nullptr;
    FittedText* m_note = nullptr;
};

}  // namespace veldantis
