/*
 * Turns completed tests into CSV text for spreadsheets. csvBytes builds a header row and then one
 * row per test, and appendRow escapes each cell through csvCell, joins the cells with commas and
 * ends the row in CRLF. Times are written as local minutes, durations come from minutesTaken, and
 * roster details come from a lookup by user id.
 */
#include "csvexport.h"

#include "scoringkey.h"

#include <QStringList>

namespace veldantis {

namespace {

// The score columns in the order counselors read them.
constexpr std::array<HollandType, TYPE_COUNT> COLUMN_ORDER = {HollandType::R, HollandType::I, HollandType::A,
                                                              HollandType::S, HollandType::E, HollandType::C};

// An invalid time gives an empty cell rather than text.
QString localText(const QDateTime& time)
{
    return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QString();
}

void appendRow(QString& out, const QStringList& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            out += u',';
        out += csvCell(cells.at(i));
    }
    out += QStringLiteral("\r\n");
}

}  // namespace

QString csvCell(const QString& text)
{
    // A leading apostrophe is escaped too: "'=x" must not read as "=x" escaped.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r'");
    QString cell = text;
    if (!cell.isEmpty() && formulaStarts.contains(cell.front()))
        cell.prepend(u'\'');
    // Quoting comes after the apostrophe. Example: a,"b" becomes "a,""b""", with its inner quotes
    // doubled inside the outer pair.
    if (cell.contains(u',') || cell.contains(u'"') || cell.contains(u'\n') || cell.contains(u'\r'))
        cell = u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return cell;
}

QString minutesTaken(const CompletedTest& test)
{
    if (!test.startedAt.isValid() || !test.completedAt.isValid())
        return {};
    const qint64 seconds = test.startedAt.secsTo(test.completedAt);
    // A completion earlier than the start leaves the cell empty rather than negative.
    if (seconds < 0)
        return {};
    // Adding 30 before the integer division rounds to the nearest minute: 89 seconds give 119/60 =
    // 1, and 90 seconds give 120/60 = 2.
    return QString::number((seconds + 30) / 60);
}

QByteArray csvBytes(const std::vector<CompletedTest>& tests, bool byteOrderMark, const RosterByUser& roster)
{
    QString out;
    out.reserve(qsizetype(tests.size()) * 64 + 128);
    QStringList header{QStringLiteral("用户名")};
    for (HollandType t : COLUMN_ORDER)
        header << QString(typeLetter(t));
    header << QStringLiteral("霍兰德代码") << QStringLiteral("开始时间") << QStringLiteral("完成时间")
           << QStringLiteral("用时（分钟）") << QStringLiteral("学号") << QStringLiteral("姓名")
           << QStringLiteral("班级") << QStringLiteral("提示");
    appendRow(out, header);
    for (const CompletedTest& test : tests) {
        QStringList row{test.userName};
        for (HollandType t : COLUMN_ORDER)
            row << QString::number(test.scoresCRIESA[size_t(typeIndex(t))]);
        row << test.codeText << localText(test.startedAt) << localText(test.completedAt) << minutesTaken(test);
        // A user missing from the roster gets a default RosterEntry, so the three roster cells
        // come out empty.
        const RosterEntry entry = roster.value(test.userId);
        row << entry.studentNo << entry.fullName << entry.className
            << answeringHints(test).join(QStringLiteral("、"));
        appendRow(out, row);
    }
    // These three bytes are the UTF-8 byte-order mark, which spreadsheet programs use to recognise
    // UTF-8.
    QByteArray bytes = byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    bytes += out.toUtf8();
    return bytes;
}

}  // namespace veldantis
