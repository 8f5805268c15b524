#pragma once

#include "scoringkey.h"

#include <QWidget>

#include <array>

class QLabel;

namespace veldantis {

class FittedText;

struct ResultRecord;

inline constexpr int ROW_TOP = 60;
inline constexpr int ROW_PITCH = 122;
inline constexpr int HIDDEN_TOP = 1000;  // below the visible part of the page

// Page 3, 详细结果: one row of four labels per type, moved into rank order.
class DetailPage : public QWidget {
    Q_OBJECT
public:
    explicit DetailPage(QWidget* parent = nullptr);

    // The rows of the record's four highest types at 60, 182, 304, 426.
    void showResult(const ResultRecord& record);
    // All 24 type-row labels out of sight, rows R, I, A, S, E, C in turn,
    // and no note.
    void clearResult();

    // The line about tied scores and a flat profile; empty without a result.
    QString note() const;

private:
    void setRowTop(HollandType type, int top);

    std::array<std::array<QLabel*, 4>, TYPE_COUNT> m_rows{};  // by HollandType
    FittedText* m_note = nullptr;
};

}  // namespace veldantis
