#include "reportfile.h"

#include "store.h"

#include <QDir>
#include <QSaveFile>

namespace veldantis {

QString reportFileName(const QString& userName, const QDate& date)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    QString name = userName;
    for (QChar& c : name) {
        if (forbidden.contains(c) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    return QStringLiteral("霍兰德测评_%1_%2.pdf").arg(name, date.toString(Qt::ISODate));
}

QString saveReport(const QString& path, const ReportInput& input)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
    writeReportPdf(file, input);
    if (!file.commit())
        return QStringLiteral("无法写入文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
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
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        outcome.problem = QStringLiteral("无法创建文件夹“%1”").arg(QDir::toNativeSeparators(folder));
        return outcome;
    }
    for (const StoredResult& stored : *results) {
        Scores scores;
        for (int i = 0; i < TYPE_COUNT; ++i)
            scores.values[i] = stored.scoresCRIESA[i];  // both in C R I E S A order
        ResultRecord record = ResultRecord::fromScores(stored.userName, scores);
        record.startedAt = stored.startedAt;
        record.completedAt = stored.completedAt;
        // Named by the day the test was completed; a result kept without
        // its time gets the day of the export.
        const QDateTime completed = stored.completedAt.toLocalTime();
        const QDate day = completed.isValid() ? completed.date() : today;
        ReportInput input{record, completed, day, {}};
        OccupationLookup lookup = lookUpOccupations(store, input.record);
        if (lookup.error.failed()) {
            outcome.storeError = lookup.error;
            return outcome;
        }
        input.occupations = std::move(lookup.occupations);
        outcome.problem = saveReport(dir.filePath(reportFileName(stored.userName, day)), input);
        if (!outcome.problem.isEmpty())
            return outcome;
        ++outcome.written;
    }
    return outcome;
}

}  // namespace veldantis
