#include "detailpage.h"

#include "content.h"
#include "controls.h"
#include "ranking.h"
#include "typography.h"

#include <QGroupBox>
#include <QLabel>

namespace veldantis {

namespace {

struct RowLayout {
    HollandType type;
    const char* prefix;  // the labels are named prefix + column number
    const char* chineseName;
    int lefts[4];
    int laidOutTop;
};

// Rows in the order in which they are parked.
const RowLayout ROWS[] = {
    {HollandType::R, "xsR", "现实型", {7, 22, 275, 528}, HIDDEN_TOP},
    {HollandType::I, "yjI", "研究型", {7, 22, 275, 528}, 182},
    {HollandType::A, "ysA", "艺术型", {8, 22, 275, 528}, 305},
    {HollandType::S, "shS", "社会型", {8, 22, 275, 528}, HIDDEN_TOP},
    {HollandType::E, "glE", "管理型", {8, 23, 276, 529}, HIDDEN_TOP},
    {HollandType::C, "ctC", "传统型", {8, 23, 276, 529}, HIDDEN_TOP},
};

constexpr int ROW_HEIGHT = 114;
constexpr int LETTER_WIDTH = 16;
constexpr int TEXT_WIDTH = 254;

// The type's name and letter, one character per line.
QString verticalName(const RowLayout& row)
{
    QStringList characters;
    for (const QChar c : QString::fromUtf8(row.chineseName))
        characters << QString(c);
    characters << QString(typeLetter(row.type));
    return characters.join(QStringLiteral("\r\n"));
}

}  // namespace

DetailPage::DetailPage(QWidget* parent) : QWidget(parent)
{
    auto* table = makeGroupBox(this, QStringLiteral("分组框10"), onPage(2, 20, 790, 546));
    makeLabel(table, QStringLiteral("标签43"), {199, 9, 382, 24},
              QStringLiteral("人格类型与职业环境及推荐专业适配表"),
              {layoutFont(FACE_KAI, 20, true), RED});
    const LabelLook header{defaultFont(), BLUE, Frame::Line, Qt::AlignCenter};
    makeLabel(table, QStringLiteral("标签17"), {7, 37, 269, 24}, QStringLiteral("人格类型"), header);
    makeLabel(table, QStringLiteral("标签18"), {275, 37, 254, 24}, QStringLiteral("职业环境"), header);
    makeLabel(table, QStringLiteral("标签19"), {528, 37, 254, 24}, QStringLiteral("推荐专业"), header);

    const LabelLook letterLook{defaultFont(), BLACK, Frame::Line, Qt::AlignCenter, true};
    const LabelLook textLook{defaultFont(), BLACK, Frame::Line, Qt::AlignLeft | Qt::AlignVCenter, true};
    for (const RowLayout& layout : ROWS) {
        auto& labels = m_rows[typeIndex(layout.type)];
        const QString texts[4] = {
            verticalName(layout),
            typeDescription(layout.type, TypeColumn::Traits),
            typeDescription(layout.type, TypeColumn::Environment),
            typeDescription(layout.type, TypeColumn::Majors),
        };
        for (int column = 0; column < 4; ++column) {
            const QString name = QString::fromLatin1(layout.prefix) + QString::number(column + 1);
            const QRect geometry(layout.lefts[column], layout.laidOutTop,
                                 column == 0 ? LETTER_WIDTH : TEXT_WIDTH, ROW_HEIGHT);
            labels[column] = makeLabel(table, name, geometry, texts[column],
                                       column == 0 ? letterLook : textLook);
        }
    }
}

const std::array<QLabel*, 4>& DetailPage::row(HollandType type) const
{
    return m_rows[typeIndex(type)];
}

void DetailPage::setRowTop(HollandType type, int top)
{
    for (QLabel* label : m_rows[typeIndex(type)])
        label->move(label->x(), top);
}

void DetailPage::parkAllRows()
{
    for (const RowLayout& layout : ROWS)
        setRowTop(layout.type, HIDDEN_TOP);
}

void DetailPage::placeRows(const QString& rankOrder)
{
    for (int position = 0; position < RANKED_TYPE_COUNT && position < rankOrder.size(); ++position) {
        if (const auto type = typeFromLetter(rankOrder.at(position)))
            setRowTop(*type, ROW_TOP + position * ROW_PITCH);
    }
}

}  // namespace veldantis
