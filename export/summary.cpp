/*
 * Builds the plain-text summary for a terminal. summaryText writes the title, the period and the
 * classes. It then hands each group of tests, with its roster rows, to figuresText. figuresText
 * counts students, tests and hints, tallies first letters and score ranges for each type, and lays
 * them out in columns. Alignment rests on displayWidth, which counts two columns for each
 * character in the ranges of isWide, and on padRight and padLeft.
 */
#include "summary.h"

#include "typetable.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace veldantis {

namespace {

bool isWide(char32_t c)
{
    // Each listed range of code points counts two columns; any other character, combining marks
    // included, counts one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

QString padRight(const QString& text, int width)
{
    // Text already as wide as `width` or wider gets no padding and is never cut.
    return text + QString(std::max(0, width - displayWidth(text)), u' ');
}

QString padLeft(const QString& text, int width)
{
    return QString(std::max(0, width - displayWidth(text)), u' ') + text;
}

QString periodText(const TestFilter& filter)
{
    const QString since = filter.since.toString(Qt::ISODate);
    const QString until = filter.until.toString(Qt::ISODate);
    QString period;
    if (filter.since.isValid() && filter.until.isValid())
        period = QStringLiteral("%1 至 %2").arg(since, until);
    else if (filter.since.isValid())
        period = QStringLiteral("%1 起").arg(since);
    else if (filter.until.isValid())
        period = QStringLiteral("截至 %1").arg(until);
    else
        period = QStringLiteral("全部");
    period += QStringLiteral("（按完成日期，本地时间）");
    if (filter.latest)
        period += QStringLiteral("，每名学生只计最近一次测评");
    return period;
}

// The distinct first letters of a code text such as "RIA、IRA".
QSet<QChar> firstLetters(const QString& codeText)
{
    QSet<QChar> letters;
    // Codes are split on "、". "RIA、IRA" gives {R, I}, so a tie counts once for each distinct first
    // letter.
    for (const QString& code : codeText.split(QChar(0x3001), Qt::SkipEmptyParts))
        letters.insert(code.front());
    return letters;
}

}  // namespace

int displayWidth(const QString& text)
{
    int width = 0;
    // Example: "中A" counts 2 + 1 = 3. toUcs4 makes a character outside the BMP count once rather
    // than as two halves.
    for (char32_t c : text.toUcs4())
        width += isWide(c) ? 2 : 1;
    return width;
}

namespace {

// The figures of one group of tests: the counts, then the table.
QString figuresText(const std::vector<CompletedTest>& tests, const std::vector<const RosterEntry*>& rosterRows,
                    bool withRoster)
{
    struct TypeFigures {
        int firstLetter = 0;
        qint64 sum = 0;
        int low = 0;
        int high = 0;
    };
    std::array<TypeFigures, TYPE_COUNT> figures{};
    QSet<qint64> students;
    const QStringList hintNames = allAnsweringHints();
    std::vector<int> hintCounts(size_t(hintNames.size()), 0);
    // The first test sets low and high directly, so they do not start from the zeroed values.
    bool first = true;
    for (const CompletedTest& test : tests) {
        // Students are distinct user ids, so two tests by one student count once here but twice
        // among the tests.
        students.insert(test.userId);
        for (const QString& hint : answeringHints(test))
            ++hintCounts[size_t(hintNames.indexOf(hint))];
        const QSet<QChar> letters = firstLetters(test.codeText);
        for (HollandType t : ALL_TYPES) {
            TypeFigures& f = figures[size_t(typeIndex(t))];
            const int score = test.scoresCRIESA[size_t(typeIndex(t))];
            f.firstLetter += letters.contains(typeLetter(t)) ? 1 : 0;
            f.sum += score;
            f.low = first ? score : std::min(f.low, score);
            f.high = first ? score : std::max(f.high, score);
        }
        first = false;
    }

    QStringList labels{QStringLiteral("学生人数："), QStringLiteral("完成测评："), QStringLiteral("提示：")};
    if (withRoster)
        labels << QStringLiteral("名单人数：");
    // The label column is as wide as the widest label, "范围：" included, so these lines line up with
    // the lines summaryText writes above them.
    int labelWidth = displayWidth(QStringLiteral("范围："));
    for (const QString& label : labels)
        labelWidth = std::max(labelWidth, displayWidth(label));
    QString out;
    out += padRight(labels[0], labelWidth) + QString::number(students.size()) + u'\n';
    out += padRight(labels[1], labelWidth) + QString::number(tests.size()) + u'\n';
    QStringList hintCells;
    for (qsizetype i = 0; i < hintNames.size(); ++i)
        hintCells << QStringLiteral("%1 %2 次").arg(hintNames.at(i)).arg(hintCounts[size_t(i)]);
    out += padRight(labels[2], labelWidth) + hintCells.join(QStringLiteral("，")) + u'\n';
    if (withRoster) {
        int missing = 0;
        for (const RosterEntry* r : rosterRows)
            missing += r->userId == 0 || !students.contains(r->userId) ? 1 : 0;
        out += padRight(labels[3], labelWidth)
               + QStringLiteral("%1（其中 %2 人没有完成测评）").arg(rosterRows.size()).arg(missing) + u'\n';
    }
    out += u'\n';

    const QStringList headers{QStringLiteral("类型"), QStringLiteral("代码首字母"), QStringLiteral("平均分"),
                              QStringLiteral("最低"), QStringLiteral("最高")};
    int nameWidth = displayWidth(headers[0]);
    for (const TypeInfo& info : typeTable())
        nameWidth = std::max(nameWidth, displayWidth(info.name + QStringLiteral("（R）")));
    QStringList head{padRight(headers[0], nameWidth)};
    for (qsizetype i = 1; i < headers.size(); ++i)
        head << headers.at(i);
    out += head.join(QStringLiteral("  ")) + u'\n';
    for (const TypeInfo& info : typeTable()) {
        const TypeFigures& f = figures[size_t(typeIndex(info.type))];
        const bool any = !tests.empty();
        const QStringList cells{
            padRight(QStringLiteral("%1（%2）").arg(info.name, typeLetter(info.type)), nameWidth),
            padLeft(QString::number(f.firstLetter), displayWidth(headers[1])),
            padLeft(any ? QString::number(double(f.sum) / double(tests.size()), 'f', 1) : QStringLiteral("-"),
                    displayWidth(headers[2])),
            padLeft(any ? QString::number(f.low) : QStringLiteral("-"), displayWidth(headers[3])),
            padLeft(any ? QString::number(f.high) : QStringLiteral("-"), displayWidth(headers[4])),
        };
        out += cells.join(QStringLiteral("  ")) + u'\n';
    }
    return out;
}

QString classTitle(const QString& className)
{
    return className.isEmpty() ? QStringLiteral("（不在名单上）") : className;
}

}  // namespace

QString summaryText(const std::vector<CompletedTest>& tests, const TestFilter& filter,
                    const std::vector<RosterEntry>& roster, bool byClass)
{
    // index finds any test's class by user id. inScope keeps the roster rows in the classes asked
    // for, or every row when no class is given.
    const RosterByUser index = byUser(roster);
    std::vector<const RosterEntry*> inScope;
    for (const RosterEntry& r : roster)
        if (filter.classes.isEmpty() || filter.classes.contains(r.className))
            inScope.push_back(&r);
    const bool withRoster = !roster.empty();

    const int labelWidth = displayWidth(withRoster ? QStringLiteral("名单人数：") : QStringLiteral("学生人数："));
    QString out = QStringLiteral("霍兰德职业兴趣测评汇总\n");
    out += padRight(QStringLiteral("范围："), labelWidth) + periodText(filter) + u'\n';
    if (!filter.classes.isEmpty())
        out += padRight(QStringLiteral("班级："), labelWidth) + filter.classes.join(QStringLiteral("、")) + u'\n';
    if (byClass) {
        QStringList classes;
        // The classes are the union of the tests' classes and the in-scope roster classes, so a
        // class with rows but no tests still gets a section. A test off the roster falls under the
        // empty class.
        for (const CompletedTest& t : tests)
            classes << classOf(index, t.userId);
        for (const RosterEntry* r : inScope)
            classes << r->className;
        classes.removeDuplicates();
        // The empty class, shown as "（不在名单上）", sorts first.
        std::sort(classes.begin(), classes.end());
        for (const QString& c : classes) {
            std::vector<CompletedTest> ofClass;
            std::copy_if(tests.begin(), tests.end(), std::back_inserter(ofClass),
                         [&](const CompletedTest& t) { return classOf(index, t.userId) == c; });
            std::vector<const RosterEntry*> rows;
            std::copy_if(inScope.begin(), inScope.end(), std::back_inserter(rows),
                         [&](const RosterEntry* r) { return r->className == c; });
            out += QStringLiteral("\n【%1】\n").arg(classTitle(c));
            // The group for the empty class gets no roster line, even when the roster has entries
            // without a class.
            out += figuresText(ofClass, rows, withRoster && !c.isEmpty());
        }
        out += QStringLiteral("\n【全部】\n");
    }
    // The figures for all tests always follow, under 【全部】 when the report is by class.
    out += figuresText(tests, inScope, withRoster);
    out += u'\n';
    out += QStringLiteral("注：“代码首字母”数的是测评次数；代码并列（如“RIA、IRA”）时，所列的每个首字母各计一次，"
                          "故各型合计可能多于测评次数。\n");
    return out;
}

}  // namespace veldantis
