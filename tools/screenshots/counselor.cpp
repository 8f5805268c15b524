// Saves a picture of the counselor's window over a made-up year group, with
// one class chosen, for the README. Runs offscreen:
//   QT_QPA_PLATFORM=offscreen ./veldantis_counselor_screenshot <output file>

#include "counselorwindow.h"
#include "messagebox.h"
#include "progress.h"
#include "roster.h"
#include "ranking.h"
#include "rosterimport.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QComboBox>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

using namespace veldantis;

namespace {

// Sixteen surnames and twenty-four given names. fill draws from them with bounded(16) and
// bounded(24), so those bounds must match these arrays.
const char* const FAMILY[] = {"王", "李", "张", "刘", "陈", "杨", "赵", "黄", "周", "吴", "徐", "孙", "马", "朱", "胡", "郭"};
const char* const GIVEN[] = {"伟", "芳", "娜", "敏", "静", "磊", "洋", "艳", "勇", "杰", "娟", "涛", "明", "超", "霞", "平",
                             "刚", "桂英", "晓东", "雨涵", "子轩", "欣怡", "浩然", "思远"};

// The fixed seed 26 makes every run draw the same names and scores, so the picture is repeatable.
// There are three classes of fourteen students, and class 2's fifth student gets number 2026205.
bool fill(Store& store)
{
    QRandomGenerator random(26);
    QString csv = QStringLiteral("学号,姓名,班级\n");
    QStringList numbers;
    for (int klass = 1; klass <= 3; ++klass) {
        for (int n = 1; n <= 14; ++n) {
            const QString no = QStringLiteral("2026%1%2").arg(klass).arg(n, 2, 10, QLatin1Char('0'));
            const QString name = QString::fromUtf8(FAMILY[random.bounded(16)]) + QString::fromUtf8(GIVEN[random.bounded(24)]);
            csv += QStringLiteral("%1,%2,高一(%3)班\n").arg(no, name).arg(klass);
            numbers << no;
        }
    }
    if (!importRoster(store, csv.toUtf8(), false).ok())
        return false;
    // Most have finished, a few are under way, some never registered.
    const QDateTime start(QDate(2026, 9, 14), QTime(0, 40), Qt::UTC);
    // i runs from 1 to 42. Students 9, 18, 27 and 36 are skipped. Students 7, 14, 21, 28, 35 and
    // 42 answer part of the test, with 10 + i % 40 answers each, so 24 for i = 14. Students 11, 22
    // and 33 only register, and the rest get results.
    int i = 0;
    for (const QString& no : numbers) {
        ++i;
        if (i % 9 == 0)
            continue;  // never registered
        // The student claims the account (no real password: nobody logs in).
        if (const auto claimed = claimStudentNo(store, no, QStringLiteral("x"));
            !claimed || *claimed != ClaimOutcome::Claimed)
            return false;
        if (i % 7 == 0) {
            std::vector<ProgressChange> answers;
            for (int q = 1; q <= 10 + i % 40; ++q)
                answers.push_back({q, q % 3 == 0});
            if (changeProgress(store, no, answers).failed())
                return false;
            continue;
        }
        if (i % 11 == 0)
            continue;  // registered, not started
        // A profile with a clear top and a few ties, as real classes have.
        Scores scores;
        // Each of the six scores starts at 1 to 6. One score gets +4 and one gets +2, possibly the
        // same score, and every score is capped at 10.
        for (int& s : scores.values)
            s = 1 + int(random.bounded(6));
        scores.values[size_t(random.bounded(6))] += 4;
        scores.values[size_t(random.bounded(6))] += 2;
        for (int& s : scores.values)
            s = std::min(s, 10);
        const QDateTime begun = start.addSecs(i * 90);
        // Start times are 90 s apart. Students 13, 26 and 39 take 3 minutes, the others 12 to 31.
        const int minutes = i % 13 == 0 ? 3 : 12 + int(random.bounded(20));
        const StoredResult result{no, scores.values, rankTypes(scores).codeText, begun, begun.addSecs(minutes * 60), 0, {}};
        if (store.saveResult(result).failed())
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    installFontSubstitutions();
    QApplication::setFont(defaultFont());
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("counselor.png");

    const MessageRecorder noBoxes;
    QStandardPaths::setTestModeEnabled(true);  // no window size of a real run
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    if (store.open().failed() || !fill(store)) {
        QTextStream(stderr) << "cannot fill the database\n";
        return 1;
    }
    CounselorWindow window(store);
    window.resize(1280, 800);
    window.show();
    window.refresh();
    // The class box is found by its object name, and the class is chosen by its item data, not its
    // text.
    auto* classes = window.findChild<QComboBox*>(QStringLiteral("班级"));
    classes->setCurrentIndex(classes->findData(QStringLiteral("高一(2)班")));
    window.table()->selectRow(4);
    window.table()->setFocus();
    // Processing events lets the class filter and selection settle before the window is grabbed.
    QApplication::processEvents();
    if (!window.grab().save(out)) {
        QTextStream(stderr) << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}
