/*
 * Builds the plain words shown under a student's code. letterSentences gives one ranked clause per
 * letter, interchangeNote explains ties from the ranking's sorted scores and candidate codes, and
 * occupationReasons says why each occupation group fits. codeExplanation joins them in that order,
 * drops an empty note and puts "\r\n" between lines. Every code passes through typesOf first, so a
 * text with any letter that is not a type gives empty output rather than partial sentences.
 */
#include "codewords.h"

#include "typetable.h"

#include <QStringList>

namespace veldantis {

namespace {

// Two phrasings of one type, chosen by typeIndex: one for the reason an occupation fits, one for
// describing the student.
struct TypeWords {
    QString activity;  // as a reason an occupation fits
    QString likes;     // as what the student is like
};

// Our own words, for a sixteen-year-old. Indexed by HollandType: C R I E S A.
const std::array<TypeWords, TYPE_COUNT>& typeWords()
{
    // Built once, on the first call, and returned by reference, so each lookup reads the same
    // table without rebuilding it.
    static const std::array<TypeWords, TYPE_COUNT> words = {{
        {QStringLiteral("细致整理"), QStringLiteral("做事有条有理、细心踏实，擅长按规矩整理资料、数字和文件")},
        {QStringLiteral("动手操作"), QStringLiteral("喜欢动手做事，摆弄工具、机器和实物，愿意亲手把东西做出来、修好")},
        {QStringLiteral("钻研分析"), QStringLiteral("爱问“为什么”，喜欢观察、思考、查资料、做实验，把道理弄明白")},
        {QStringLiteral("组织带领"), QStringLiteral("喜欢出主意、拿主意，愿意组织活动，说服并带领别人一起达成目标")},
        {QStringLiteral("帮助他人"), QStringLiteral("喜欢和人打交道，乐于倾听、照顾和教别人，看到别人进步会很开心")},
        {QStringLiteral("创意表达"), QStringLiteral("喜欢用文字、画面、音乐或表演表达自己的想法，不爱一成不变")},
    }};
    return words;
}

// Only three ordinals; letterSentences uses a fallback word for a fourth or later letter.
const QStringList ORDINALS = {QStringLiteral("你最突出的是"), QStringLiteral("其次是"), QStringLiteral("再次是")};

QString nameWithLetter(HollandType type)
{
    return QStringLiteral("%1（%2）").arg(typeInfo(type).name, QString(typeLetter(type)));
}

// All or nothing: a single letter that typeFromLetter rejects empties the whole list, and so does
// an empty code. Callers treat an empty list as "not a code".
QList<HollandType> typesOf(const QString& code)
{
    QList<HollandType> types;
    for (const QChar letter : code) {
        const auto type = typeFromLetter(letter);
        if (!type)
            return {};
        types << *type;
    }
    return types;
}

}  // namespace

QString typeActivity(HollandType type)
{
    return typeWords()[typeIndex(type)].activity;
}

QString letterSentences(const QString& code)
{
    const QList<HollandType> types = typesOf(code);
    if (types.isEmpty())
        return QString();
    QStringList clauses;
    for (qsizetype i = 0; i < types.size(); ++i) {
        // QList::value returns the fallback for i ≥ 3 instead of reading past the list.
        const QString ordinal = ORDINALS.value(i, QStringLiteral("然后是"));
        clauses << ordinal + nameWithLetter(types[i]) + QStringLiteral("：") + typeWords()[typeIndex(types[i])].likes;
    }
    return clauses.join(QStringLiteral("；")) + QStringLiteral("。");
}

QString occupationReason(const QString& code)
{
    const QList<HollandType> types = typesOf(code);
    if (types.isEmpty())
        return QString();
    QStringList parts;
    for (const HollandType type : types)
        parts << QStringLiteral("%1（%2）").arg(typeActivity(type), QString(typeLetter(type)));
    // With parts A, B, C this gives "A、B和C"; with a single part it is just A.
    QString joined = parts.last();
    if (parts.size() > 1)
        joined = QStringList(parts.begin(), parts.end() - 1).join(QStringLiteral("、")) + QStringLiteral("和") + joined;
    return QStringLiteral("这些职业同时用到%1。").arg(joined);
}

QString interchangeNote(const Scores& scores, const HollandResult& ranking)
{
    // One code or none means no tie changes the code, so there is nothing to say.
    if (ranking.candidateCodes.size() <= 1)
        return QString();
    // Each score of the code's three places, with every type that has it and
    // how many of the places it takes.
    QStringList parts;
    // Walks the code's places in groups of equal score. For sortedScores 9, 9, 7 the first group
    // has value 9 and places 2, the next value 7 and places 1. `place` advances inside the inner
    // loop, so the outer loop always ends.
    int place = 0;
    while (place < CODE_LENGTH) {
        const int value = ranking.sortedScores[place];
        int places = 0;
        while (place < CODE_LENGTH && ranking.sortedScores[place] == value) {
            ++place;
            ++places;
        }
        // Counts every type with this score, not just those in the code. So names can outnumber
        // places, for example three types at 7 competing for the last place.
        QStringList names;
        for (const HollandType type : ALL_TYPES) {
            if (scores[type] == value)
                names << nameWithLetter(type);
        }
        // Only one type has this score, so it is no tie; the group is skipped.
        if (names.size() < 2)
            continue;
        if (names.size() == TYPE_COUNT && places == CODE_LENGTH) {
            parts << QStringLiteral("六种类型得分全部相同（%1分），代码可以由其中任意三个字母按任意顺序组成").arg(value);
        } else if (places == names.size()) {
            parts << QStringLiteral("%1得分相同（%2分），在代码中可以互换位置").arg(names.join(QStringLiteral("、"))).arg(value);
        } else {
            // More tied types than places: any of them may fill the `places` slots.
            parts << QStringLiteral("%1得分相同（%2分），代码中留给它们的%3个位置用其中哪个字母都可以")
                         .arg(names.join(QStringLiteral("、")))
                         .arg(value)
                         .arg(places);
        }
    }
    return QStringLiteral("%1；所以共有%2个代码同样符合你的作答，上面说的是第一个。")
        .arg(parts.join(QStringLiteral("；")))
        .arg(ranking.candidateCodes.size());
}

// listed holds pointers into `groups`, so it is only valid within this call. Groups without rows
// are left out.
QStringList occupationReasons(const QList<CodeOccupations>& groups)
{
    QList<const CodeOccupations*> listed;
    for (const CodeOccupations& group : groups) {
        if (!group.rows.isEmpty())
            listed << &group;
    }
    if (listed.isEmpty())
        return {};
    // A lone group gets no code heading. When there are several groups but only one has rows, the
    // heading is still kept.
    if (listed.size() == 1 && groups.size() == 1)
        return {occupationReason(listed.first()->code)};
    // Above MANY_CODES groups, the first group that has rows stands as the example for all of
    // them.
    if (groups.size() > MANY_CODES) {
        return {QStringLiteral("每组职业都用到它的代码中三个字母代表的兴趣，例如【%1】：%2")
                    .arg(listed.first()->code, occupationReason(listed.first()->code))};
    }
    QStringList lines;
    for (const CodeOccupations* group : std::as_const(listed))
        lines << QStringLiteral("【%1】%2").arg(group->code, occupationReason(group->code));
    return lines;
}

QString codeExplanation(const ResultRecord& record, const QList<CodeOccupations>& groups)
{
    const HollandResult& ranking = record.ranking;
    // Without a candidate code there is nothing to explain. Otherwise the first code is the one
    // described.
    if (ranking.candidateCodes.isEmpty())
        return QString();
    QStringList lines{letterSentences(ranking.candidateCodes.first())};
    if (const QString note = interchangeNote(record.scores, ranking); !note.isEmpty())
        lines << note;
    lines << occupationReasons(groups);
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace veldantis
