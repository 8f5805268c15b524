#include "reportfile.h"

#include "folderwriter.h"
#include "store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>

namespace veldantis {

namespace {

struct ReportFile {
    Q_DECLARE_TR_FUNCTIONS(ReportFile)
};

// `text` cut, whole characters at a time, to at most `bytes` bytes of UTF-8
// with the "…" that says so; as it is when it fits.
QString shortened(const QString& text, qsizetype bytes)
{
    if (text.toUtf8().size() <= bytes)
        return text;
    static const QString ellipsis = QStringLiteral("…");
    const qsizetype room = bytes - ellipsis.toUtf8().size();
    QString kept;
    qsizetype used = 0;
    for (const char32_t c : text.toUcs4()) {
        const QString character = QString::fromUcs4(&c, 1);
        used += character.toUtf8().size();
        if (used > room)
            break;
        kept += character;
    }
    return kept + ellipsis;
}

// A report to write: its result, the day it is named by and its file name.
struct PlannedReport {
    const StoredResult* result;
    QDate day;
    QString fileName;
};

// Gives every report a file name of its own: names that would be the same,
// letter case aside, get the user id, and (should that still meet another)
// a number after it.
void nameFiles(std::vector<PlannedReport>& reports)
{
    QHash<QString, int> uses;
    for (PlannedReport& r : reports) {
        r.fileName = reportFileName(r.result->userName, r.day);
        ++uses[r.fileName.toCaseFolded()];
    }
    QSet<QString> taken;
    for (PlannedReport& r : reports) {
        const QString id = QString::number(r.result->userId);
        QString name = r.fileName;
        if (uses.value(name.toCaseFolded()) > 1)
            name = reportFileName(r.result->userName, r.day, id);
        for (int n = 2; taken.contains(name.toCaseFolded()); ++n)
            name = reportFileName(r.result->userName, r.day, id + u'-' + QString::number(n));
        taken.insert(name.toCaseFolded());
        r.fileName = name;
    }
}

QString writeReport(FolderWriter& writer, const QString& fileName, const ReportInput& input)
{
    return writer.write(fileName, [&input](QIODevice& file) { return writeReportPdf(file, input) > 0; });
}

}  // namespace

QString reportFileName(const QString& userName, const QDate& date, const QString& tag)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = userName;
    for (QChar& c : name) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    QString rest = u'_' + date.toString(Qt::ISODate);
    if (!tag.isEmpty())
        rest += u'_' + tag;
    rest += QStringLiteral(".pdf");
    const QString prefix = QStringLiteral("霍兰德测评_");
    const qsizetype room = MAX_FILE_NAME_BYTES - prefix.toUtf8().size() - rest.toUtf8().size();
    return prefix + shortened(name, room) + rest;
}

QString saveReport(const QString& path, const ReportInput& input)
{
    FolderWriter writer(QFileInfo(path).path());
    return writeReport(writer, QFileInfo(path).fileName(), input);
}

ExportOutcome exportReports(Store& store, const QString& folder, const QDate& today)
{
    ExportOutcome outcome;
    if (StoreError e = store.open(); e.failed()) {
        outcome.storeError = e;
        return outcome;
    }
    const auto results = store.latestResults();
    if (!results) {
        outcome.storeError = results.error;
        return outcome;
    }
    if (const auto read = selectTests(store, {}, &outcome.damaged); !read) {
        outcome.storeError = read.error;
        return outcome;
    }
    if (!QDir(folder).mkpath(QStringLiteral("."))) {
        outcome.problem = ReportFile::tr("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(folder));
        return outcome;
    }
    FolderWriter writer(folder);
    if (!writer.problem().isEmpty()) {
        outcome.problem = writer.problem();
        return outcome;
    }
    std::vector<PlannedReport> reports;
    reports.reserve(results->size());
    for (const StoredResult& stored : *results) {
        // Named by the day the test was completed; a result kept without
        // its time gets the day of the export.
        const QDateTime completed = stored.completedAt.toLocalTime();
        reports.push_back({&stored, completed.isValid() ? completed.date() : today, {}});
    }
    nameFiles(reports);
    for (const PlannedReport& planned : reports) {
        const StoredResult& stored = *planned.result;
        Scores scores;
        for (int i = 0; i < TYPE_COUNT; ++i)
            scores.values[i] = stored.scoresCRIESA[i];  // both in C R I E S A order
        ResultRecord record = ResultRecord::fromScores(stored.userName, scores);
        record.startedAt = stored.startedAt;
        record.completedAt = stored.completedAt;
        ReportInput input{record, stored.completedAt.toLocalTime(), planned.day, {}};
        OccupationLookup lookup = lookUpOccupations(store, input.record);
        if (lookup.error.failed()) {
            outcome.storeError = lookup.error;
            return outcome;
        }
        input.occupations = std::move(lookup.occupations);
        outcome.problem = writeReport(writer, planned.fileName, input);
        if (!outcome.problem.isEmpty())
            return outcome;
        ++outcome.written;
    }
    return outcome;
}

}  // namespace veldantis
