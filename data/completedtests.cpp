#include "completedtests.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

#include <QCoreApplication>

#include <algorithm>

namespace veldantis {

using namespace detail;

namespace {

// The stored text 'YYYY-MM-DDTHH:MM:SSZ': fixed width, so comparing the text
// compares the times.
QString utcText(const QDateTime& time)
{
    return time.toUTC().toString(Qt::ISODate);
}

// Only the form utcText() writes: another text would compare wrongly with
// the bounds of a period. Read digit by digit: the counselor's window reads
// every test of a year group at start-up, and a regular expression and a
// round trip through text per time cost more than the rest of the row.
QDateTime fromUtcText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QString text = value.toString();
    static constexpr char FORM[] = "0000-00-00T00:00:00Z";  // 0: a digit
    if (text.size() != qsizetype(sizeof(FORM) - 1))
        return {};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (FORM[i] == '0' ? (c < u'0' || c > u'9') : c != char16_t(FORM[i]))
            return {};
    }
    const auto number = [&text](qsizetype at, qsizetype digits) {
        int n = 0;
        for (qsizetype i = at; i < at + digits; ++i)
            n = n * 10 + (text[i].unicode() - u'0');
        return n;
    };
    const QDate day(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2));
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time, Qt::UTC);
}

struct CompletedTests {
    Q_DECLARE_TR_FUNCTIONS(CompletedTests)
};

}  // namespace

bool isHollandCodeText(const QString& text)
{
    static const QString letters = QStringLiteral("RIASEC");
    const QStringList codes = text.split(QChar(0x3001));  // 、
    for (const QString& code : codes) {
        if (code.size() != 3)
            return false;
        for (qsizetype i = 0; i < code.size(); ++i)
            if (!letters.contains(code.at(i)) || code.indexOf(code.at(i)) != i)
                return false;
    }
    return true;
}

QString damage(const CompletedTest& test)
{
    if (!test.completedAt.isValid())
        return CompletedTests::tr("完成时间不是有效的 UTC 时间");
    if (!isHollandCodeText(test.codeText))
        return CompletedTests::tr("霍兰德代码不是 RIASEC 字母的排列");
    return {};
}

QStringList allAnsweringHints()
{
    return {CompletedTests::tr("用时过短"), CompletedTests::tr("全部相同"), CompletedTests::tr("无明显倾向")};
}

QStringList answeringHints(const CompletedTest& test)
{
    const QStringList names = allAnsweringHints();
    QStringList hints;
    if (test.startedAt.isValid() && test.completedAt.isValid()
        && test.startedAt.secsTo(test.completedAt) < SHORT_TEST_SECONDS)
        hints << names.at(0);
    if (!test.answers.isEmpty()
        && (test.answers.count(db::ANSWER_YES) == test.answers.size()
            || test.answers.count(db::ANSWER_NO) == test.answers.size()))
        hints << names.at(1);
    const auto [low, high] = std::minmax_element(test.scoresCRIESA.begin(), test.scoresCRIESA.end());
    if (*high - *low <= FLAT_SCORE_SPREAD)
        hints << names.at(2);
    return hints;
}

namespace {

// The tests of rows read as: id, user id, user name, started, completed,
// the six scores in the record's order, code, and the answers when read.
StoreResult<std::vector<CompletedTest>> testsFrom(const Store& store, const StoreResult<std::vector<Row>>& rows)
{
    if (!rows) {
        StoreError e = rows.error;
        e.subject = db::TESTS;
        e.location = store.location();
        return e;
    }
    std::vector<CompletedTest> tests;
    tests.reserve(rows->size());
    for (const Row& row : *rows) {
        CompletedTest t;
        t.id = row.at(0).toLongLong();
        t.userId = row.at(1).toLongLong();
        t.userName = row.at(2).toString();
        t.startedAt = fromUtcText(row.at(3));
        t.completedAt = fromUtcText(row.at(4));
        for (int i = 0; i < int(t.scoresCRIESA.size()); ++i)
            t.scoresCRIESA[i] = row.at(5 + i).toInt();
        t.codeText = row.at(11).toString();
        if (row.size() > 12)
            t.answers = row.at(12).toString();
        tests.push_back(std::move(t));
    }
    return tests;
}

// The tests matching `conditions` (with their `values`), in `order`.
StoreResult<std::vector<CompletedTest>> selectTests(Store& store, const QStringList& conditions,
                                                    const QVariantList& values, const QString& order)
{
    if (StoreError e = store.requireOpen(Op::ReadTable); e.failed())
        return e;
    if (store.schemaVersion() < 2)
        return std::vector<CompletedTest>();  // the record starts with the first write of this version

    QStringList fields{quoted(db::ID), quoted(db::USER_ID), quoted(db::USER_NAME), quoted(db::STARTED), quoted(db::COMPLETED)};
    for (const QString& score : db::SCORE_FIELDS)
        fields << quoted(score);
    fields << quoted(db::CODE);
    if (store.schemaVersion() >= ROSTER_VERSION)
        fields << quoted(db::TEST_ANSWERS);
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return testsFrom(store, selectRows(store.connection(),
                                       QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4")
                                           .arg(fields.join(QStringLiteral(", ")), quoted(db::TESTS), where, order),
                                       values, Op::ReadTable));
}

// A student's own tests on a server, where a seat reads the record only
// through the function that asks for the student's key.
StoreResult<std::vector<CompletedTest>> ownTestsOnServer(Store& store, const QString& userName)
{
    if (StoreError e = store.requireOpen(Op::ReadTable); e.failed())
        return e;
    const QString key = store.studentKeyText(userName);
    if (key.isEmpty())
        return std::vector<CompletedTest>();  // not the student who logged in
    return testsFrom(store, selectRows(store.connection(),
                                       QStringLiteral("SELECT * FROM veldantis_own_tests(?, ?)"),
                                       {userName, key}, Op::ReadTable));
}

}  // namespace

StoreResult<std::vector<CompletedTest>> completedTests(Store& store, const QDateTime& from,
                                                       const QDateTime& until)
{
    QStringList conditions;
    QVariantList values;
    if (from.isValid()) {
        conditions << quoted(db::COMPLETED) + QStringLiteral(" >= ?");
        values << utcText(from);
    }
    if (until.isValid()) {
        conditions << quoted(db::COMPLETED) + QStringLiteral(" < ?");
        values << utcText(until);
    }
    return selectTests(store, conditions, values, QStringLiteral("%1, %2").arg(quoted(db::COMPLETED), quoted(db::ID)));
}

StoreResult<std::optional<CompletedTest>> latestCompletedTest(Store& store, const QString& userName)
{
    // Latest first; a damaged row (a time or code the program did not write)
    // is passed over. A student has a handful of tests, not thousands.
    auto tests = store.needsStudentKeys()
                     ? ownTestsOnServer(store, userName)
                     : selectTests(store, {quoted(db::USER_NAME) + QStringLiteral(" = ?")}, {userName},
                                   QStringLiteral("%1 DESC, %2 DESC").arg(quoted(db::COMPLETED), quoted(db::ID)));
    if (!tests)
        return tests.error;
    for (const CompletedTest& test : *tests) {
        if (damage(test).isEmpty())
            return std::optional<CompletedTest>(test);
    }
    return std::optional<CompletedTest>();
}

}  // namespace veldantis
