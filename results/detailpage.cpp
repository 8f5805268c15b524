/*
 * Lays out the detail table: headers, then for each type a row of four labels (vertical name,
 * traits, environment, majors). Rows are created at a laid-out position and afterwards only moved.
 * showResult parks every row at HIDDEN_TOP, then moves up to RANKED_TYPE_COUNT types, in the
 * record's rank order, to ROW_TOP + position × ROW_PITCH. The rows of the other types stay hidden.
 * A FittedText note left of the title gathers identity, date, flat-profile and tie lines. The two
 * report buttons only re-emit signals, and setReportAvailable decides whether they can be clicked.
 */
#include "detailpage.h"

#include "content.h"
#include "controls.h"
#include "fittedtext.h"
#include "readable.h"
#include "resultrecord.h"
#include "typetable.h"
#include "typography.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veldantis {

namespace {

// Left edges of a row's four columns, and the top it is created at. clearResult at the end of the
// constructor parks every row, so laidOutTop only sets where the labels start.
struct RowLayout {
    int lefts[4];
    int laidOutTop;
};

// In the order of typeTable(): R, I, A, S, E, C.
constexpr RowLayout ROW_LAYOUT[TYPE_COUNT] = {
    {{7, 22, 275, 528}, HIDDEN_TOP},
    {{7, 22, 275, 528}, 182},
    {{8, 22, 275, 528}, 305},
    {{8, 22, 275, 528}, HIDDEN_TOP},
    {{8, 23, 276, 529}, HIDDEN_TOP},
    {{8, 23, 276, 529}, HIDDEN_TOP},
};

// With ROW_PITCH 122, rows of height 114 leave an 8 px gap. The third ranked row sits at 60 + 2 ×
// 122 = 304.
constexpr int ROW_HEIGHT = 114;
// Each column's left edge starts one pixel before the previous column ends (7 + 16 = 23 against
// 22, and 22 + 254 = 276 against 275), so neighbouring frames share a line.
constexpr int LETTER_WIDTH = 16;
constexpr int TEXT_WIDTH = 254;

// The type's name and letter, one character per line.
QString verticalName(const TypeInfo& type)
{
    // One line per character of the name, then the letter, joined with "\r\n" so the 16 px column
    // reads top to bottom.
    QStringList characters;
    for (const QChar c : type.name)
        characters << QString(c);
    characters << QString(typeLetter(type.type));
    return characters.join(QStringLiteral("\r\n"));
}

}  // namespace

DetailPage::DetailPage(QWidget* parent) : QWidget(parent)
{
    auto* table = makeGroupBox(this, QStringLiteral("分组框10"), onPage(2, 20, 790, 546));
    makeLabel(table, QStringLiteral("标签43"), {199, 9, 382, 24},
              QStringLiteral("人格类型与职业环境及推荐专业适配表"),
              {layoutFont(FACE_KAI, 20, true), RED});
    // Ties and a flat profile, told in the free space left of the title.
    m_note = new FittedText(table, QStringLiteral("结果提示"), {7, 6, 188, 30},
                            {defaultFont(), RED, Frame::None, Qt::AlignLeft | Qt::AlignVCenter, true},
                            DEFAULT_FONT_PIXELS);
    m_note->setAccessibleName(QStringLiteral("结果提示"));
    const LabelLook header{defaultFont(), BLUE, Frame::Line, Qt::AlignCenter};
    makeLabel(table, QStringLiteral("标签17"), {7, 37, 269, 24}, QStringLiteral("人格类型"), header);
    makeLabel(table, QStringLiteral("标签18"), {275, 37, 254, 24}, QStringLiteral("职业环境"), header);
    makeLabel(table, QStringLiteral("标签19"), {528, 37, 254, 24}, QStringLiteral("推荐专业"), header);

    const LabelLook letterLook{defaultFont(), BLACK, Frame::Line, Qt::AlignCenter, true};
    const LabelLook textLook{defaultFont(), BLACK, Frame::Line, Qt::AlignLeft | Qt::AlignVCenter, true};
    // Rows are laid out in typeTable order but stored by typeIndex, so setRowTop can find a row
    // from a HollandType alone.
    for (int row = 0; row < TYPE_COUNT; ++row) {
        const TypeInfo& type = typeTable()[row];
        const RowLayout& layout = ROW_LAYOUT[row];
        auto& labels = m_rows[typeIndex(type.type)];
        const QChar letter = typeLetter(type.type);
        const QString texts[4] = {
            verticalName(type),
            typeDescription(letter, TypeColumn::Traits),
            typeDescription(letter, TypeColumn::Environment),
            typeDescription(letter, TypeColumn::Majors),
        };
        for (int column = 0; column < 4; ++column) {
            // Object names are the type's rowPrefix followed by 1 to 4, one per column.
            const QString name = type.rowPrefix + QString::number(column + 1);
            const QRect geometry(layout.lefts[column], layout.laidOutTop,
                                 column == 0 ? LETTER_WIDTH : TEXT_WIDTH, ROW_HEIGHT);
            labels[column] = makeLabel(table, name, geometry, texts[column],
                                       column == 0 ? letterLook : textLook);
        }
    }

    m_saveReport = makeButton(table, QStringLiteral("保存报告"), SAVE_REPORT_GEOMETRY,
                              QStringLiteral("保存报告"), defaultFont());
    m_printReport = makeButton(table, QStringLiteral("打印"), PRINT_REPORT_GEOMETRY, QStringLiteral("打印"),
                               defaultFont());
    connect(m_saveReport, &QPushButton::clicked, this, &DetailPage::saveReportRequested);
    connect(m_printReport, &QPushButton::clicked, this, &DetailPage::printReportRequested);
    // Buttons start disabled and every row parked until a result is shown.
    setReportAvailable(false);
    clearResult();
}

void DetailPage::setReportAvailable(bool available)
{
    m_saveReport->setEnabled(available);
    m_printReport->setEnabled(available);
}

void DetailPage::setRowTop(HollandType type, int top)
{
    // A parked row is hidden as well, so that no screen reader reads it.
    for (QLabel* label : m_rows[typeIndex(type)]) {
        label->move(label->x(), top);
        // Parking and hiding go together: any top other than HIDDEN_TOP shows the label.
        label->setVisible(top != HIDDEN_TOP);
    }
}

void DetailPage::clearResult()
{
    for (const TypeInfo& type : typeTable())
        setRowTop(type.type, HIDDEN_TOP);
    m_note->setText(QString());
    // An empty note is kept out of the tab order.
    m_note->setFocusPolicy(Qt::NoFocus);
}

QString DetailPage::note() const
{
    return m_note->text();
}

void DetailPage::showResult(const ResultRecord& record, const QString& dateLine)
{
    // A result shown before (an earlier test) gives way to this one.
    for (const TypeInfo& type : typeTable())
        setRowTop(type.type, HIDDEN_TOP);
    const QString& rankOrder = record.ranking.rankOrder;
    // Limited both by RANKED_TYPE_COUNT and by the length of rankOrder. A letter typeFromLetter
    // rejects leaves its position empty; the rows below it do not move up.
    for (int position = 0; position < RANKED_TYPE_COUNT && position < rankOrder.size(); ++position) {
        if (const auto type = typeFromLetter(rankOrder.at(position)))
            setRowTop(*type, ROW_TOP + position * ROW_PITCH);
    }
    QStringList notes;
    // On the roster the page says whose result it is, as the report does.
    if (!record.fullName.isEmpty())
        notes << record.identityLine();
    // Order on the page: identity, date, flat profile, ties. Empty lines are dropped, so there are
    // no blank rows.
    for (const QString& line : {dateLine, flatNote(record.scores), tieNote(record.scores, record.ranking)}) {
        if (!line.isEmpty())
            notes << line;
    }
    m_note->setText(notes.join(QStringLiteral("\r\n")));
    // The note is reachable by Tab only when it has text.
    m_note->setFocusPolicy(notes.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
}

}  // namespace veldantis
