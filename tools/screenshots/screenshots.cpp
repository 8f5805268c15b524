// Saves a picture of each of the window's four pages, with a result filled in
// on pages 2 and 3, for the README. Runs offscreen:
//   QT_QPA_PLATFORM=offscreen ./veldantis_screenshots <output folder> [C R I E S A]
// The six scores default to 3 9 7 1 5 2.

#include "mainwindow.h"
#include "messagebox.h"
#include "reportfile.h"
#include "store.h"
#include "typography.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

using namespace veldantis;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setFont(defaultFont());
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QDir().mkpath(out.path());

    const MessageRecorder noBoxes;
    QTemporaryDir dir;
    Store store(StoreLocation::fromString(dir.filePath(QStringLiteral("holland.mdb"))));
    MainWindow window(store);
    window.show();
    QApplication::processEvents();

    auto grab = [&](int page, const QString& name) {
        window.tabs()->setCurrentIndex(page);
        QApplication::processEvents();
        const QString path = out.filePath(name);
        if (!window.grab().save(path)) {
            QTextStream(stderr) << "cannot write " << path << "\n";
            return false;
        }
        return true;
    };

    bool ok = grab(0, QStringLiteral("page0-login.png"));

    // A student registers and is half-way, on question 31, with an answer chosen.
    window.findChild<QLineEdit*>(QStringLiteral("编辑框1"))->setText(QStringLiteral("王小明"));
    window.findChild<QLineEdit*>(QStringLiteral("编辑框2"))->setText(QStringLiteral("secret"));
    window.findChild<QPushButton*>(QStringLiteral("注册"))->click();
    for (int n = 1; n <= 30; ++n) {
        window.findChild<QRadioButton*>(n % 3 ? QStringLiteral("是") : QStringLiteral("否"))->click();
        window.findChild<QPushButton*>(QStringLiteral("下一题"))->click();
    }
    window.findChild<QRadioButton*>(QStringLiteral("是"))->click();
    ok = grab(1, QStringLiteral("page1-questionnaire.png")) && ok;

    // A finished test: scores C R I E S A.
    Scores scores;
    scores.values = {3, 9, 7, 1, 5, 2};
    if (argc == 8) {
        for (int i = 0; i < 6; ++i)
            scores.values[i] = QByteArray(argv[2 + i]).toInt();
    }
    window.presentResult(ResultRecord::fromScores(window.session().currentUserName(), scores));
    ok = grab(2, QStringLiteral("page2-personality.png")) && ok;
    ok = grab(3, QStringLiteral("page3-details.png")) && ok;

    // The report 保存报告 writes for that test; the script turns its first page into a picture.
    const QString problem = saveReport(out.filePath(QStringLiteral("report.pdf")), *window.report());
    if (!problem.isEmpty()) {
        QTextStream(stderr) << problem << "\n";
        ok = false;
    }

    // A tied, nearly flat result: headings per code, the note on 详细结果, and
    // the focus mark on 退出登录.
    scores.values = {6, 6, 5, 4, 6, 5};
    window.presentResult(ResultRecord::fromScores(window.session().currentUserName(), scores));
    window.activateWindow();
    window.findChild<QPushButton*>(QStringLiteral("退出登录"))->setFocus(Qt::TabFocusReason);
    ok = grab(2, QStringLiteral("page2-personality-tie.png")) && ok;
    ok = grab(3, QStringLiteral("page3-details-tie.png")) && ok;
    return ok ? 0 : 1;
}
