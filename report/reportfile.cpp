/*
 * Turns stored test results into report files. selectReports reads each student's latest test from
 * the Store, joins it with the roster and the occupation lookup, and builds one ReportInput and
 * CombinedEntry per student. exportReports writes those either as one PDF per student in a folder,
 * as one combined PDF sorted by class, or both. All per-student file names are made unique by
 * nameFiles before any file is written, and every file goes through a FolderWriter. The progress
 * callback is wrapped so that a stop request is recorded in the outcome, which keeps a given-up
 * combined file apart from a failed one.
 */
#include "reportfile.h"

#include "folderwriter.h"
#include "store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <tuple>

namespace veldantis {

namespace {

// Exists only to give tr() a translation context for this file's messages.
struct ReportFile {
    Q_DECLARE_TR_FUNCTIONS(ReportFile)
};

// `text` cut, whole characters at a time, to at most `bytes` bytes of UTF-8
// with the "…" that says so; as it is when it fits.
QString shortened(const QString& text, qsizetype bytes)
{
    // A text that fits is returned unchanged, with no ellipsis.
    if (text.toUtf8().size() <= bytes)
        return text;
    static const QString ellipsis = QStringLiteral("…");
    // The ellipsis takes 3 bytes of UTF-8, so room is bytes minus 3. This can go negative, and
    // then no character is kept.
    const qsizetype room = bytes - ellipsis.toUtf8().size();
    QString kept;
    qsizetype used = 0;
    // Walking UCS-4 code points means a surrogate pair is never split in half.
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        used += character.toUtf8().size();
        // With bytes=10 and Chinese characters of 3 bytes each, room is 7. Two characters (6
        // bytes) are kept, the third would reach 9, so the result is 9 bytes.
        if (used > room)
            break;
        kept += character;
    }
    return kept + ellipsis;
}

// A report to write: its result, the day it is named by and its file name.
struct PlannedReport {
    // Points into exportReports' results vector, which must not be resized while these entries are
    // in use.
    const StoredResult* result;
    QDate day;
    QString fileName;
    QString label;  // the name in the file's name
};

// Gives every report a file name of its own: names that would be the same,
// letter case aside, get the user id, and (should that still meet another)
// a number after it.
void nameFiles(std::vector<PlannedReport>& reports)
{
    // The first pass counts how many reports share each case-folded plain name.
    QHash<QString, int> uses;
    for (PlannedReport& r : reports) {
        r.fileName = reportFileName(r.label, r.day);
        ++uses[r.fileName.toCaseFolded()];
    }
    QSet<QString> taken;
    for (PlannedReport& r : reports) {
        const QString id = QString::number(r.result->userId);
        QString name = r.fileName;
        // Only names that are shared get the user id. For example, two reports named "张三_<day>"
        // for users 7 and 9 become "…_7.pdf" and "…_9.pdf".
        if (uses.value(name.toCaseFolded()) > 1)
            name = reportFileName(r.label, r.day, id);
        // A tagged name can still meet one already taken, such as a plain name that happens to
        // equal it. In that case -2, -3 and so on are appended until the case-folded name is free.
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n)
            name = reportFileName(r.label, r.day, id + u'-' + QString::number(n));
        // Names are stored case-folded, so every later check ignores letter case.
        taken.insert(name.toCaseFolded());
        r.fileName = name;
    }
}

QString writeReport(FolderWriter& writer, const QString& fileName, const ReportInput& input)
{
    // The write counts as a success when at least one page was produced.
    return writer.write(fileName, [&input](QIODevice& file) { return writeReportPdf(file, input) > 0; });
}

}  // namespace

QString reportFileName(const QString& userName, const QDate& date, const QString& tag)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = userName;
    for (QChar& c : name) {
        // Replaces each forbidden character and each control character with '_'. The date and tag
        // are built afterwards and are not filtered.
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    QString rest = u'_' + date.toString(Qt::ISODate);
    if (!tag.isEmpty())
        rest += u'_' + tag;
    rest += QStringLiteral(".pdf");
    const QString prefix = QStringLiteral("霍兰德测评_");
    // The prefix takes 16 bytes (five 3-byte characters and '_'), and "_YYYY-MM-DD.pdf" takes 15,
    // which leaves 224 bytes for the name when there is no tag.
    const qsizetype room = MAX_FILE_NAME_BYTES - prefix.toUtf8().size() - rest.toUtf8().size();
    return prefix + shortened(name, room) + rest;
}

QString saveReport(const QString& path, const ReportInput& input)
{
    // The FolderWriter is rooted in the path's own folder, and only the file name is passed to it.
    FolderWriter writer(QFileInfo(path).path());
    return writeReport(writer, QFileInfo(path).fileName(), input);
}

ExportOutcome exportReports(Store& store, const QString& folder, const QDate& today)
{
    // An empty filter, no combined file and no user restriction: every student's latest result
    // goes into `folder`.
    return exportReports(store, ReportExport{{}, folder, {}}, today);
}

namespace {

// Builds the combined file's first-page heading from the filter's bounds. The text always says
// "latest per student", because selectReports forces filter.latest.
QString periodHeading(const TestFilter& filter)
{
    const QString since = filter.since.toString(Qt::ISODate);
    const QString until = filter.until.toString(Qt::ISODate);
    QString text = ReportFile::tr("范围：");
    if (filter.since.isValid() && filter.until.isValid())
        text += ReportFile::tr("%1 至 %2 完成的测评").arg(since, until);
    else if (filter.since.isValid())
        text += ReportFile::tr("%1 起完成的测评").arg(since);
    else if (filter.until.isValid())
        text += ReportFile::tr("截至 %1 完成的测评").arg(until);
    else
        text += ReportFile::tr("全部测评");
    text += ReportFile::tr("，每名学生最近一次");
    if (!filter.classes.isEmpty())
        text += ReportFile::tr("；班级：%1").arg(filter.classes.join(QStringLiteral("、")));
    return text;
}

}  // namespace

bool selectReports(Store& store, const ReportExport& request, const QDate& today, SelectedReports& selected,
                   ExportOutcome& outcome)
{
    // Any store failure is put into outcome.storeError and ends the selection with false; whatever
    // was already added to `selected` stays there.
    if (StoreError e = store.open(); e.failed()) {
        outcome.storeError = e;
        return false;
    }
    TestFilter filter = request.filter;
    filter.latest = true;  // a report shows a student's latest test
    // Rows that cannot be read are collected into outcome.damaged instead of failing the
    // selection.
    const auto tests = selectTests(store, filter, &outcome.damaged);
    if (!tests) {
        outcome.storeError = tests.error;
        return false;
    }
    const auto rosterRows = readRoster(store);
    if (!rosterRows) {
        outcome.storeError = rosterRows.error;
        return false;
    }
    const RosterByUser roster = byUser(*rosterRows);
    std::vector<StoredResult>& results = selected.results;
    // Holds the users who already have a timed result, so an untimed saved result is added only
    // for students without one.
    QSet<qint64> covered;
    for (const CompletedTest& t : *tests) {
        if (!request.users.isEmpty() && !request.users.contains(t.userId))
            continue;
        results.push_back({t.userName, t.scoresCRIESA, t.codeText, t.startedAt, t.completedAt, t.userId, t.answers});
        covered.insert(t.userId);
    }
    // Untimed results fall inside no period, so they are considered only when neither bound is
    // set.
    if (!filter.since.isValid() && !filter.until.isValid()) {
        // Results saved before the record was kept have no time: no period holds them.
        const auto saved = store.latestResults();
        if (!saved) {
            outcome.storeError = saved.error;
            return false;
        }
        for (const StoredResult& r : *saved)
            if (!r.completedAt.isValid() && !covered.contains(r.userId)
                && (request.users.isEmpty() || request.users.contains(r.userId))
                && (filter.classes.isEmpty() || filter.classes.contains(classOf(roster, r.userId))))
                results.push_back(r);
    }

    std::vector<CombinedEntry>& entries = selected.entries;
    entries.reserve(results.size());
    for (const StoredResult& stored : results) {
        Scores scores;
        for (int i = 0; i < TYPE_COUNT; ++i)
            scores.values[i] = stored.scoresCRIESA[i];  // both in C R I E S A order
        ResultRecord record = ResultRecord::fromScores(stored.userName, scores);
        record.startedAt = stored.startedAt;
        record.completedAt = stored.completedAt;
        record.answers = stored.answers;
        const RosterEntry entry = roster.value(stored.userId);
        record.fullName = entry.fullName;
        record.className = entry.className;
        record.studentNo = entry.studentNo;
        // Named by the day the test was completed; a result kept without
        // its time gets the day of the export.
        const QDateTime completed = stored.completedAt.toLocalTime();
        // issuedOn is the local completion day, or `today` when the time is missing; exportReports
        // names the file by this day.
        ReportInput input{record, completed, completed.isValid() ? completed.date() : today, {}};
        // Looks up occupations once per student, and the first lookup error aborts the whole
        // selection.
        OccupationLookup lookup = lookUpOccupations(store, input.record);
        if (lookup.error.failed()) {
            outcome.storeError = lookup.error;
            return false;
        }
        input.occupations = std::move(lookup.occupations);
        // entries[i] matches results[i], and exportReports depends on this until sortForCombined
        // reorders entries.
        entries.push_back({entry.className, entry.studentNo,
                           entry.fullName.isEmpty() ? stored.userName : entry.fullName, std::move(input)});
    }
    selected.heading = periodHeading(filter);
    return true;
}

void sortForCombined(std::vector<CombinedEntry>& entries)
{
    // A stable sort, so entries equal in class, student number and name keep their selection
    // order.
    std::stable_sort(entries.begin(), entries.end(), [](const CombinedEntry& a, const CombinedEntry& b) {
        return std::tie(a.className, a.studentNo, a.name) < std::tie(b.className, b.studentNo, b.name);
    });
}

ExportOutcome exportReports(Store& store, const ReportExport& request, const QDate& today)
{
    ExportOutcome outcome;
    SelectedReports selected;
    if (!selectReports(store, request, today, selected, outcome))
        return outcome;
    std::vector<StoredResult>& results = selected.results;
    std::vector<CombinedEntry>& entries = selected.entries;
    // When nothing is selected, no folder is created and no file is written.
    if (entries.empty())
        return outcome;
    // Stopping is remembered, so that a combined file given up is not taken for a failed one.
    const ReportStep step = request.step ? ReportStep([&](int drawn, int total) {
        // Once a stop has been returned, cancelled stays true, so every later call also returns
        // false.
        outcome.cancelled = outcome.cancelled || !request.step(drawn, total);
        return !outcome.cancelled;
    })
                                         : ReportStep();

    if (!request.folder.isEmpty()) {
        // mkpath(".") creates the folder and any missing parents, and succeeds when the folder
        // already exists.
        if (!QDir(request.folder).mkpath(QStringLiteral("."))) {
            outcome.problem = ReportFile::tr("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(request.folder));
            return outcome;
        }
        FolderWriter writer(request.folder);
        if (!writer.problem().isEmpty()) {
            outcome.problem = writer.problem();
            return outcome;
        }
        std::vector<PlannedReport> reports;
        reports.reserve(results.size());
        for (size_t i = 0; i < results.size(); ++i) {
            const CombinedEntry& e = entries[i];
            // Roster students with a student number are labelled "<name>_<studentNo>"; anyone else
            // gets the user name.
            const QString label = e.studentNo.isEmpty() ? results[i].userName : e.name + u'_' + e.studentNo;
            reports.push_back({&results[i], e.input.issuedOn, {}, label});
        }
        nameFiles(reports);
        for (size_t i = 0; i < reports.size(); ++i) {
            // step is called before each file with the number already written. Stopping keeps the
            // files written so far and leaves outcome.cancelled set.
            if (step && !step(int(i), int(reports.size())))
                return outcome;
            // writeReport returns an empty string on success; any message ends the export here.
            outcome.problem = writeReport(writer, reports[i].fileName, entries[i].input);
            if (!outcome.problem.isEmpty())
                return outcome;
            ++outcome.written;
        }
    }
    if (!request.combinedFile.isEmpty()) {
        // Sorting happens only after the per-student loop, because that loop pairs entries[i] with
        // results[i] by index.
        sortForCombined(entries);
        FolderWriter writer(QFileInfo(request.combinedFile).path());
        outcome.problem = writer.write(QFileInfo(request.combinedFile).fileName(), [&](QIODevice& file) {
            return writeCombinedPdf(file, entries, selected.heading, step) > 0;
        });
        // After a stop, the writer's failure message is cleared, so callers see only the
        // cancellation.
        if (outcome.cancelled) {
            outcome.problem.clear();  // the file given up, not a failure
            return outcome;
        }
        if (!outcome.problem.isEmpty())
            return outcome;
        outcome.combined = int(entries.size());
    }
    return outcome;
}

}  // namespace veldantis
