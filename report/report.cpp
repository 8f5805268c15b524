/*
 * Lays out one student's interest-test report as an ordered series of ReportPainter calls, and
 * wraps that for PDF output. paintReportOn draws five sections in a fixed order: the score chart,
 * the code, the matching occupations, the ranked types and the reading notes. paintReport and
 * paintCombined each own one ReportPainter, and its finish() gives the page count they return.
 * paintCombined draws a listing page first, then puts every student's report after a page break on
 * the same painter, so page numbers run on through the whole file. The write*Pdf functions only
 * set up a QPdfWriter over the given device and hand it to the painting functions.
 */
#include "report.h"

#include "codewords.h"
#include "content.h"
#include "readable.h"
#include "reportpainter.h"
#include "store.h"
#include "typetable.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSet>

namespace veldantis {

namespace {

const QString TITLE = QStringLiteral("霍兰德职业兴趣测评报告");

// How to read the result, in the report's own words.
const QStringList READING_NOTES = {
    QStringLiteral("代码由得分最高的三种类型按高低排成，第一个字母是你最突出的兴趣；"
                   "得分相同的类型可以互换位置，所以可能有几个代码，它们同样符合你的作答。"),
    QStringLiteral("得分表示你对这类活动和职业有多大兴趣，不是你的能力：兴趣高说明你可能喜欢这类工作，"
                   "能否做好还要看知识、技能和经验；得分低也不表示你做不了。"),
    QStringLiteral("兴趣会随学习和经历变化。请把报告当作了解自己的起点，结合成绩、特长、性格和家人、"
                   "老师的意见考虑升学与职业方向，不要只凭一次测评作决定。"),
};

// Equal scores share a place: 并列第1位 for every type with the top score.
QString typeHeading(const Scores& scores, const TypeInfo& type)
{
    // The place counts every type with a higher score, and `same` includes this type itself. With
    // values 7, 9, 9, 3, 5, 2, each 9 has above=0 and same=2, giving "并列第1位". The 7 has above=2
    // and same=1, giving "第3位" with no prefix.
    const int score = scores[type.type];
    int above = 0;
    int same = 0;
    for (const int value : scores.values) {
        above += value > score ? 1 : 0;
        same += value == score ? 1 : 0;
    }
    return QStringLiteral("%1第%2位　%3（%4）　得分 %5")
        .arg(same > 1 ? QStringLiteral("并列") : QString())
        .arg(above + 1)
        .arg(type.name, QString(typeLetter(type.type)))
        .arg(score);
}

// Every occupation of the groups once, in the order first met.
QString distinctOccupations(const QList<CodeOccupations>& groups)
{
    // `names` keeps the order in which names are first met, and `seen` makes each membership check
    // a hash lookup.
    QStringList names;
    QSet<QString> seen;
    for (const CodeOccupations& group : groups) {
        for (const QString& row : group.rows) {
            // Each row is a "、"-separated list, and empty pieces are dropped. With rows "教师、律师"
            // and "律师、医生" the result is "教师、律师、医生".
            for (const QString& name : row.split(QStringLiteral("、"), Qt::SkipEmptyParts)) {
                if (!seen.contains(name)) {
                    seen.insert(name);
                    names << name;
                }
            }
        }
    }
    return names.join(QStringLiteral("、"));
}

// The descriptions carry line breaks for the narrow screen columns; the
// report's wide lines read better as one running paragraph.
QString runningText(QString text)
{
    // CRLF is normalised first, so that splitting on '\n' leaves no stray '\r' inside the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The pieces are joined with nothing between them, which suits CJK text; blank lines
    // disappear.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QString());
}

// Uses the completion time in local time when it is known; otherwise it shows issuedOn and says
// that the time was not recorded.
QString dateLine(const ReportInput& input)
{
    const QString name = input.record.identityLine();
    if (input.completedAt.isValid()) {
        return name + QStringLiteral("　　完成时间：%1")
                          .arg(input.completedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    }
    return name + QStringLiteral("　　报告日期：%1（测评的完成时间未记录）")
                      .arg(input.issuedOn.toString(QStringLiteral("yyyy-MM-dd")));
}

}  // namespace

namespace {

void paintReportOn(ReportPainter& out, const ReportInput& input)
{
    const ResultRecord& record = input.record;

    out.paragraph({{TITLE, ReportPainter::Style::Title}});
    out.paragraph({{dateLine(input), ReportPainter::Style::Body}});
    out.rule();

    out.heading(QStringLiteral("一、六种兴趣类型的得分"));
    out.barChart(record.scores);

    out.heading(QStringLiteral("二、你的霍兰德代码"));
    const QStringList& codes = record.ranking.candidateCodes;
    // Above MANY_CODES, every code is listed in fine type after a count; otherwise codeText() is
    // shown large in the red Code style.
    const bool manyCodes = codes.size() > MANY_CODES;
    if (manyCodes) {
        out.paragraph({{QStringLiteral("共%1个代码：").arg(codes.size()), ReportPainter::Style::Label},
                       {codes.join(QLatin1Char(' ')), ReportPainter::Style::Fine}});
    } else {
        out.paragraph({{record.codeText(), ReportPainter::Style::Code}});
    }
    // value(0) yields an empty string when there are no candidate codes, so this line does not
    // index past the end.
    out.paragraph({{letterSentences(codes.value(0)), ReportPainter::Style::Small}});
    // Each of the three notes may be empty, and an empty note draws nothing.
    for (const QString& note : {interchangeNote(record.scores, record.ranking), flatNote(record.scores),
                                tieNote(record.scores, record.ranking)}) {
        if (!note.isEmpty())
            out.paragraph({{QStringLiteral("注意："), ReportPainter::Style::Label}, {note, ReportPainter::Style::Small}});
    }

    out.heading(QStringLiteral("三、与代码相配的职业"));
    if (manyCodes) {
        // Every order of the tied letters is a code of its own: each
        // occupation is listed once, not once per code.
        for (const QString& reason : occupationReasons(input.occupations))
            out.paragraph({{reason, ReportPainter::Style::Small}});
        const QString jobs = distinctOccupations(input.occupations);
        out.paragraph({{jobs.isEmpty() ? QStringLiteral("（职业表中没有这些代码）") : jobs, ReportPainter::Style::Fine}});
    } else {
        // One line per candidate code. A code with no occupation rows gets a placeholder and no
        // reason.
        for (const CodeOccupations& entry : input.occupations) {
            const QString jobs = entry.rows.isEmpty() ? QStringLiteral("（职业表中没有这个代码）")
                                                      : entry.rows.join(QStringLiteral("、"));
            const QString reason = entry.rows.isEmpty() ? QString() : QStringLiteral("　") + occupationReason(entry.code);
            out.paragraph({{entry.code + QStringLiteral("："), ReportPainter::Style::Label},
                           {jobs, ReportPainter::Style::Body},
                           {reason, ReportPainter::Style::Small}});
        }
    }

    out.heading(QStringLiteral("四、你最突出的四种类型"));
    const QString& rankOrder = record.ranking.rankOrder;
    // Walks the letters of rankOrder in rank order, and skips any letter that typeFromLetter does
    // not recognise.
    for (int position = 0; position < rankOrder.size(); ++position) {
        const auto type = typeFromLetter(rankOrder.at(position));
        if (!type)
            continue;
        const TypeInfo& info = typeInfo(*type);
        const QChar letter = typeLetter(*type);
        // Asks for three Small lines of room, so that a type's heading is not left alone at the
        // bottom of a page.
        out.keepTogether(3);
        out.paragraph({{typeHeading(record.scores, info), ReportPainter::Style::TypeName}}, info.color);
        // One paragraph per type: the three parts follow each other.
        out.paragraph({{QStringLiteral("人格特点："), ReportPainter::Style::Label},
                       {runningText(typeDescription(letter, TypeColumn::Traits)), ReportPainter::Style::Small},
                       {QStringLiteral("　职业环境："), ReportPainter::Style::Label},
                       {runningText(typeDescription(letter, TypeColumn::Environment)), ReportPainter::Style::Small},
                       {QStringLiteral("　推荐专业："), ReportPainter::Style::Label},
                       {runningText(typeDescription(letter, TypeColumn::Majors)), ReportPainter::Style::Small}});
    }

    out.heading(QStringLiteral("五、怎样看这份报告"));
    for (const QString& note : READING_NOTES)
        out.paragraph({{QStringLiteral("· ") + note, ReportPainter::Style::Small}});
}

// A tie of many codes, as a line of the first page holds it.
QString shortCodes(const QString& codeText)
{
    // Splits on "、". Up to three codes are returned unchanged. Five codes "A、B、C、D、E" become
    // "A、B、C 等 5 个代码".
    const QStringList codes = codeText.split(QStringLiteral("、"));
    if (codes.size() <= 3)
        return codeText;
    return QStringLiteral("%1 等 %2 个代码").arg(codes.mid(0, 3).join(QStringLiteral("、"))).arg(codes.size());
}

void setUp(QPdfWriter& writer, const QString& title)
{
    // Zero page margins, because ReportPainter applies its own margins. At 300 dpi,
    // ReportPainter::mm() converts millimetres through the device's logical DPI.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(300);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Veldantis"));
}

}  // namespace

int paintReport(QPagedPaintDevice& device, const ReportInput& input)
{
    ReportPainter out(device);
    paintReportOn(out, input);
    return out.finish();
}

int paintCombined(QPagedPaintDevice& device, const std::vector<CombinedEntry>& entries, const QString& heading,
                  const ReportStep& step)
{
    ReportPainter out(device);
    out.paragraph({{TITLE + QStringLiteral("汇编"), ReportPainter::Style::Title}});
    out.paragraph({{heading, ReportPainter::Style::Body}});
    // The count is the number of entries, and one listing line is drawn for each entry below.
    out.paragraph({{QStringLiteral("共 %1 名学生，每人的报告从新的一页开始：").arg(entries.size()),
                    ReportPainter::Style::Body}});
    out.rule();
    for (size_t i = 0; i < entries.size(); ++i) {
        const CombinedEntry& e = entries[i];
        QStringList cells{QString::number(i + 1) + QStringLiteral("."), e.className, e.studentNo, e.name,
                          e.input.completedAt.isValid()
                              ? e.input.completedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
                              : QString(),
                          shortCodes(e.input.record.codeText())};
        cells.removeAll(QString());
        out.paragraph({{cells.join(QStringLiteral("　")), ReportPainter::Style::Small}});
    }
    const int total = int(entries.size());
    // step gets the number of reports already drawn before each report. A false return ends the
    // painter and the function returns 0, not a page count.
    for (int i = 0; i < total; ++i) {
        if (step && !step(i, total)) {
            out.finish();
            return 0;
        }
        // The break also comes before the first report, which separates it from the listing page.
        // pageBreak does nothing at the top of a page.
        out.pageBreak();
        paintReportOn(out, entries[size_t(i)].input);
    }
    // After the last report, step is called one final time with drawn == total, and it can still
    // stop the output.
    if (step && !step(total, total)) {
        out.finish();
        return 0;
    }
    return out.finish();
}

int writeCombinedPdf(QIODevice& output, const std::vector<CombinedEntry>& entries, const QString& heading,
                     const ReportStep& step)
{
    // The writer writes into `output`; setUp must run before painting starts, so that page size
    // and resolution apply.
    QPdfWriter writer(&output);
    setUp(writer, TITLE + QStringLiteral("汇编"));
    return paintCombined(writer, entries, heading, step);
}

int writeReportPdf(QIODevice& output, const ReportInput& input)
{
    QPdfWriter writer(&output);
    setUp(writer, TITLE + QStringLiteral(" - ") + input.record.userName);
    return paintReport(writer, input);
}

}  // namespace veldantis
