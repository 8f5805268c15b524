/*
 * Keeps a user's answers to a test under way and takes one of two routes on every call, chosen by
 * store.needsStudentKeys(). With student keys, each read and write calls a server function with
 * the user's name and key text, and an empty key text gives a NoStudentKey error before any
 * statement runs. Otherwise the progress table is queried and changed directly. Answers are stored
 * as text: a bool becomes text through answerText and is read back by comparing it with
 * db::ANSWER_YES. Each write runs inside one store.write callback and stops at the first failing
 * statement, whose error becomes the callback's result.
 */
#include "progress.h"

#include "schema.h"
#include "sql.h"
#include "store.h"

namespace veldantis {

using namespace detail;

namespace {

// Stored text for one answer; readers map it back by equality with db::ANSWER_YES, so any other
// stored text reads as false.
QString answerText(bool yes)
{
    return yes ? db::ANSWER_YES : db::ANSWER_NO;
}

// With a question number, deletes only that question's row; with nullopt, deletes every row of the
// user, which replaceProgress does before writing. Deleting a row that is not there is no error:
// only a failed execute returns one.
StoreError removeAnswers(const QSqlDatabase& db, const QString& userName, std::optional<int> questionNo)
{
    QString statement = QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(quoted(db::PROGRESS), quoted(db::NAME));
    QVariantList values{userName};
    if (questionNo) {
        statement += QStringLiteral(" AND %1 = ?").arg(quoted(db::QUESTION_NO));
        values << *questionNo;
    }
    const auto done = execute(db, statement, values, Op::SaveProgress);
    return done ? StoreError() : done.error;
}

// Both SQLite and PostgreSQL take this form of upsert.
StoreError putAnswer(const QSqlDatabase& db, const QString& userName, int questionNo, bool yes)
{
    // The conflict target (name, question number) turns a second answer to the same question into
    // an overwrite, and excluded names the row the insert tried to add. This form needs a
    // uniqueness rule on those two columns in the table.
    const auto done = execute(db,
                              QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?) "
                                             "ON CONFLICT (%2, %3) DO UPDATE SET %4 = excluded.%4")
                                  .arg(quoted(db::PROGRESS), quoted(db::NAME), quoted(db::QUESTION_NO),
                                       quoted(db::ANSWER)),
                              {userName, questionNo, answerText(yes)}, Op::SaveProgress);
    return done ? StoreError() : done.error;
}

// On a server the seat reaches the kept answers only through functions that
// take the student's key.
StoreError noKey(const Store& store, Op op, const QString& userName)
{
    // Made here rather than by a failed statement, so the store's location is set by hand, just as
    // the read paths add it to query errors.
    StoreError e = StoreError::make(StoreError::Kind::Failed, op, Reason::NoStudentKey, userName);
    e.location = store.location();
    return e;
}

// A value is sent as its answer text; nullopt is sent as a null of string type, so the fourth
// argument still binds as text.
StoreError keepOnServer(const QSqlDatabase& db, const QString& userName, const QString& key, int questionNo,
                        std::optional<bool> yes)
{
    const auto done = selectRows(db, QStringLiteral("SELECT veldantis_keep_answer(?, ?, ?, ?)"),
                                 {userName, key, questionNo,
                                  yes ? QVariant(answerText(*yes)) : QVariant(QMetaType(QMetaType::QString))},
                                 Op::SaveProgress);
    return done ? StoreError() : done.error;
}

// replaceProgress calls this first, so that answers missing from the new map do not survive.
StoreError clearOnServer(const QSqlDatabase& db, const QString& userName, const QString& key)
{
    const auto done =
        selectRows(db, QStringLiteral("SELECT veldantis_clear_answers(?, ?)"), {userName, key}, Op::SaveProgress);
    return done ? StoreError() : done.error;
}

}  // namespace

// Maps question number to answer. A closed store fails at requireOpen before either route is
// taken.
StoreResult<StoredAnswers> readProgress(Store& store, const QString& userName)
{
    if (StoreError e = store.requireOpen(Op::ReadProgress); e.failed())
        return e;
    if (store.needsStudentKeys()) {
        const QString key = store.studentKeyText(userName);
        if (key.isEmpty())
            return noKey(store, Op::ReadProgress, userName);
        const auto rows = selectRows(store.connection(),
                                     QStringLiteral("SELECT question_no, answer FROM veldantis_answers(?, ?)"),
                                     {userName, key}, Op::ReadProgress);
        if (!rows) {
            StoreError e = rows.error;
            e.location = store.location();
            return e;
        }
        StoredAnswers answers;
        // Column 0 is the question number and column 1 the answer text; if two rows had the same
        // number, the later row read would win.
        for (const Row& row : *rows)
            answers[row.value(0).toInt()] = row.value(1).toString() == db::ANSWER_YES;
        return answers;
    }
    // A store of an older version has no such table yet, and so no answers.
    if (!store.connection().tables(QSql::Tables).contains(db::PROGRESS))
        return StoredAnswers();
    const auto rows = selectRows(store.connection(),
                                 QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                     .arg(quoted(db::QUESTION_NO), quoted(db::ANSWER), quoted(db::PROGRESS),
                                          quoted(db::NAME)),
                                 {userName}, Op::ReadProgress);
    if (!rows) {
        StoreError e = rows.error;
        e.location = store.location();
        return e;
    }
    StoredAnswers answers;
    for (const Row& row : *rows)
        answers[row.value(0).toInt()] = row.value(1).toString() == db::ANSWER_YES;
    return answers;
}

// The changes run in order, so a later change to the same question wins: [{5, true}, {5, nullopt}]
// leaves question 5 with no stored answer. An empty vector runs a write with no statements and
// returns no error.
StoreError changeProgress(Store& store, const QString& userName, const std::vector<ProgressChange>& changes)
{
    if (store.needsStudentKeys()) {
        const QString key = store.studentKeyText(userName);
        if (key.isEmpty())
            return noKey(store, Op::SaveProgress, userName);
        return store.write(Op::SaveProgress, [&](const QSqlDatabase& db) {
            for (const ProgressChange& c : changes)
                if (StoreError e = keepOnServer(db, userName, key, c.questionNo, c.yes); e.failed())
                    return e;
            return StoreError();
        });
    }
    return store.write(Op::SaveProgress, [&](const QSqlDatabase& db) {
        for (const ProgressChange& c : changes) {
            // A value is upserted; nullopt deletes only that question's row.
            const StoreError e = c.yes ? putAnswer(db, userName, c.questionNo, *c.yes)
                                       : removeAnswers(db, userName, c.questionNo);
            if (e.failed())
                return e;
        }
        return StoreError();
    });
}

// Clear, then write each entry, inside one write. With an empty map, the user ends with no stored
// answers.
StoreError replaceProgress(Store& store, const QString& userName, const StoredAnswers& answers)
{
    if (store.needsStudentKeys()) {
        const QString key = store.studentKeyText(userName);
        if (key.isEmpty())
            return noKey(store, Op::SaveProgress, userName);
        return store.write(Op::SaveProgress, [&](const QSqlDatabase& db) {
            if (StoreError e = clearOnServer(db, userName, key); e.failed())
                return e;
            for (const auto& [questionNo, yes] : answers)
                if (StoreError e = keepOnServer(db, userName, key, questionNo, yes); e.failed())
                    return e;
            return StoreError();
        });
    }
    return store.write(Op::SaveProgress, [&](const QSqlDatabase& db) {
        if (StoreError e = removeAnswers(db, userName, std::nullopt); e.failed())
            return e;
        for (const auto& [questionNo, yes] : answers)
            if (StoreError e = putAnswer(db, userName, questionNo, yes); e.failed())
                return e;
        return StoreError();
    });
}

}  // namespace veldantis
