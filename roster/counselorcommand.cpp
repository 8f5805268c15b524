/*
 * Carries out a counselor's command-line request against the store. runCounselor opens the store,
 * read-only only for listing, and hands the request to importFile, list or care. The account care
 * first looks up the student, and for a merge the second student too, so it can build a question
 * that describes them. It then asks through confirm, and only after that calls the accountcare
 * operation, whose outcome careExit turns into output and an exit code. Answers go to standard
 * output through write; every failure goes through fail as one prefixed line on standard error.
 */
#include "counselorcommand.h"

#include "accountcare.h"
#include "reportcommand.h"
#include "rosterimport.h"
#include "store.h"
#include "studentlist.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <unistd.h>

namespace veldantis {

namespace {

// Gives the free functions below a tr() context named CounselorCommand, so their messages can be
// translated.
struct CounselorCommand {
    Q_DECLARE_TR_FUNCTIONS(CounselorCommand)
};
using Kind = CounselorRequest::Kind;

// Adds a final newline only when the text lacks one, and flushes at once so the message is out
// before any later prompt or exit.
void write(FILE* stream, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.endsWith('\n'))
        bytes += '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

// Newlines become spaces, so a multi-line careProblem or question still makes a single stderr
// line; returning code lets callers write return fail(...).
int fail(int code, const QString& text)
{
    QString line = text;
    line.replace(u'\n', u' ');
    write(stderr, QStringLiteral("veldantis: ") + line);
    return code;
}

// Asks on the terminal; off a terminal only --yes confirms.
enum class Answer { Yes, No, NotATerminal };
// --yes is tested before the terminal check, so it works in scripts too. At most 63 bytes of the
// reply are read; end of input counts as No, and only y, yes or 是, trimmed and in any case, count
// as Yes.
Answer confirm(const QString& question, bool yes)
{
    if (yes)
        return Answer::Yes;
    if (!::isatty(STDIN_FILENO))
        return Answer::NotATerminal;
    const QByteArray prompt = (question + CounselorCommand::tr("确定吗？[y/N] ")).toUtf8();
    std::fwrite(prompt.constData(), 1, size_t(prompt.size()), stderr);
    std::fflush(stderr);
    char line[64] = {};
    if (!std::fgets(line, sizeof line, stdin))
        return Answer::No;
    const QString answer = QString::fromUtf8(line).trimmed().toLower();
    return answer == u"y" || answer == u"yes" || answer == QStringLiteral("是") ? Answer::Yes : Answer::No;
}

int careExit(const CareOutcome& o)
{
    using R = CareOutcome::Result;
    if (o.result == R::Done) {
        write(stdout, o.text);
        return 0;
    }
    // StoreFailed and HashFailed are failures of the system and exit 1; every other result
    // (unknown ID, not registered, name taken, invalid name, same student) exits 2 as usage.
    const bool usage = o.result != R::StoreFailed && o.result != R::HashFailed;
    return fail(usage ? 2 : 1, careProblem(o));
}

int importFile(Store& store, const CounselorRequest& request)
{
    // value(0) gives an empty path when no argument was passed, and opening that then fails with
    // exit 2.
    const QString path = request.arguments.value(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(2, CounselorCommand::tr("无法读取名单文件 %1（%2）").arg(path, file.errorString()));
    const RosterImport import = importRoster(store, file.readAll(), request.dryRun);
    if (!import.file.problem.isEmpty())
        return fail(2, CounselorCommand::tr("名单文件 %1 没有导入：%2").arg(path, import.file.problem));
    if (import.hashFailed)
        return fail(1, CounselorCommand::tr("无法生成初始密码的散列值（内存不足），名单没有导入"));
    if (import.error.failed())
        return fail(1, CounselorCommand::tr("名单没有导入：%1").arg(reportProblem(import.error)));
    write(stdout, rosterImportText(import, request.dryRun));
    return 0;
}

int list(Store& store, const CounselorRequest& request)
{
    StudentFilter filter;
    filter.classes = request.classes;
    filter.since = request.since;
    filter.until = request.until;
    filter.unfinishedOnly = request.unfinished;
    std::vector<DamagedTest> damaged;
    const auto rows = listStudents(store, filter, &damaged);
    if (!rows)
        return fail(1, reportProblem(rows.error));
    // Damaged record rows are reported on stderr but do not fail the listing; only a short write
    // or failed flush of the table exits 1.
    if (const QString told = damagedRowsText(damaged); !told.isEmpty())
        std::fputs(told.toUtf8().constData(), stderr);
    const QByteArray bytes = studentTable(*rows).toUtf8();
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size())
        || std::fflush(stdout) != 0)
        return fail(1, CounselorCommand::tr("无法写出学生名单"));
    return 0;
}

int care(Store& store, const CounselorRequest& request)
{
    const QString id = request.arguments.value(0);
    const QString second = request.arguments.value(1);
    // The student is resolved before any question, so an unknown ID fails with exit 2 without a
    // prompt. The operations below still get the ID strings, not this StudentRef.
    const auto found = findStudent(store, id);
    if (!found)
        return fail(1, reportProblem(found.error));
    if (!*found)
        return fail(2, CounselorCommand::tr("没有学号或用户名为“%1”的学生").arg(id));
    const StudentRef& who = **found;
    QString question;
    switch (request.kind) {
    case Kind::ResetPassword: question = CounselorCommand::tr("将为%1设置新密码，旧密码失效。").arg(who.describe()); break;
    case Kind::Rename: question = CounselorCommand::tr("将把%1改名为“%2”。").arg(who.describe(), second); break;
    case Kind::Merge: {
        const auto into = findStudent(store, second);
        if (!into)
            return fail(1, reportProblem(into.error));
        if (!*into)
            return fail(2, CounselorCommand::tr("没有学号或用户名为“%1”的学生").arg(second));
        question = CounselorCommand::tr("将把%1的测评和未完成的答案并入%2，然后删除%1。").arg(who.describe(), (*into)->describe());
        break;
    }
    case Kind::DeleteStudent:
        question = CounselorCommand::tr("将删除%1及其全部测评和未完成的答案，无法恢复。").arg(who.describe());
        break;
    case Kind::ImportRoster:
    case Kind::ListStudents: break;
    }
    // No exits 1 with a plain note rather than through fail; off a terminal without --yes, the
    // question itself goes into the message.
    switch (confirm(question, request.yes)) {
    case Answer::Yes: break;
    case Answer::No: write(stderr, CounselorCommand::tr("没有执行。")); return 1;
    case Answer::NotATerminal: return fail(2, CounselorCommand::tr("不在终端上，无法确认：%1请加上 --yes。").arg(question));
    }
    switch (request.kind) {
    case Kind::ResetPassword: return careExit(resetPassword(store, id));
    case Kind::Rename: return careExit(renameStudent(store, id, second));
    case Kind::Merge: return careExit(mergeStudents(store, id, second));
    case Kind::DeleteStudent: return careExit(deleteStudentData(store, id));
    case Kind::ImportRoster:
    case Kind::ListStudents: break;
    }
    // Reached only for the import and list kinds, which runCounselor never sends here.
    return 2;
}

}  // namespace

int runCounselor(const CounselorRequest& request, const QString& databasePath)
{
    const StoreLocation location = StoreLocation::fromString(databasePath);
    // Only an import may start on a missing SQLite file; the check is made before the Store is
    // built and opened, so the other commands stop with exit 1 instead.
    if (request.kind != Kind::ImportRoster && location.engine == StoreLocation::Engine::Sqlite
        && !QFileInfo::exists(location.target))
        return fail(1, CounselorCommand::tr("数据库文件不存在：%1").arg(QFileInfo(location.target).absoluteFilePath()));
    // Listing opens read-only; every other kind may write.
    Store store(location, request.kind == Kind::ListStudents ? StoreAccess::ReadOnly : StoreAccess::ReadWrite);
    if (const StoreError opened = store.open(); opened.failed())
        return fail(1, reportProblem(opened));
    switch (request.kind) {
    case Kind::ImportRoster: return importFile(store, request);
    case Kind::ListStudents: return list(store, request);
    case Kind::ResetPassword:
    case Kind::Rename:
    case Kind::Merge:
    case Kind::DeleteStudent: break;
    }
    return care(store, request);
}

}  // namespace veldantis
