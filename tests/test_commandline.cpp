#include "store.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// The program's commands that print and exit, run as processes with no
// display at all: no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM.
class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void languages_data();
    void languages();
    void qtOptionsReachQt();
};

namespace {

// The environment of a user without a display, with the configuration
// folders inside `root`.
QProcessEnvironment userEnvironment(const QTemporaryDir& root)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), root.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_DIRS"), root.filePath(QStringLiteral("xdg")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.path());  // private to the user, as a session's is
    return env;
}

bool writeSeatConfig(const QTemporaryDir& root, QByteArray content)
{
    if (!QDir().mkpath(root.filePath(QStringLiteral("xdg/Veldantis"))))
        return false;
    QFile conf(root.filePath(QStringLiteral("xdg/Veldantis/veldantis.conf")));
    return conf.open(QIODevice::WriteOnly) && conf.write(content.replace("%1", root.path().toUtf8())) > 0;
}

}  // namespace

void TestCommandLine::commands_data()
{
    QTest::addColumn<QStringList>("arguments");  // "%1" stands for a temporary folder
    QTest::addColumn<QByteArray>("seatConfig");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");  // expected at the start of stdout
    QTest::addColumn<QString>("err");  // expected within the one line of stderr; empty: none
    QTest::addColumn<bool>("withDatabase");  // %1/holland.mdb exists, made by the program

    const QString beside = QFileInfo(QStringLiteral(VELDANTIS_BINARY)).absolutePath() +
                           QStringLiteral("/holland.mdb");
    QTest::newRow("--help shows the options and the rule")
        << QStringList{"--help"} << QByteArray() << 0 << "Usage:" << QString() << false;
    QTest::newRow("--version")
        << QStringList{"--version"} << QByteArray() << 0 << "veldantis " VELDANTIS_VERSION "\n" << QString() << false;
    QTest::newRow("--where with --database")
        << QStringList{"--where", "--database", "%1/mine.mdb"} << QByteArray() << 0
        << "%1/mine.mdb\nchosen by: --database\n" << QString() << false;
    QTest::newRow("--where says which journal")
        << QStringList{"--where", "--database", "%1/mine.mdb"} << QByteArray() << 0
        << "%1/mine.mdb\nchosen by: --database\njournal: " << QString() << false;
    QTest::newRow("--where with the seat's configuration")
        << QStringList{"--where"} << QByteArray("database=%1/shared.mdb\n") << 0
        << "%1/shared.mdb\nchosen by: database in %1/xdg/Veldantis/veldantis.conf\n" << QString() << false;
    QTest::newRow("--where beside a build's executable")
        << QStringList{"--where"} << QByteArray() << 0
        << beside + QStringLiteral("\nchosen by: beside the executable\n") << QString() << false;
    QTest::newRow("--where naming a folder that does not exist")
        << QStringList{"--where", "--database", "%1/none/holland.mdb"} << QByteArray() << 1 << QString()
        << "%1/none/holland.mdb" << false;
    QTest::newRow("--where with a configuration that cannot be parsed")
        << QStringList{"--where"} << QByteArray("[General\ndatabase=%1/x.mdb\n") << 1 << QString()
        << "%1/xdg/Veldantis/veldantis.conf" << false;
    QTest::newRow("--where with a broken configuration that names no database")
        << QStringList{"--where"} << QByteArray("[General\nresume=true\n") << 1
        << beside + QStringLiteral("\nchosen by: beside the executable\n")
        << "%1/xdg/Veldantis/veldantis.conf:1: the configuration file" << false;
    QTest::newRow("an unknown option")
        << QStringList{"--frobnicate"} << QByteArray() << 2 << QString() << "frobnicate" << false;
    QTest::newRow("--database without its path")
        << QStringList{"--database"} << QByteArray() << 2 << QString() << "database" << false;
    QTest::newRow("--where with a bad key: the choice and the problem")
        << QStringList{"--where"} << QByteArray("database=%1/shared.mdb\nresume=yes\n") << 1
        << "%1/shared.mdb\nchosen by: database in %1/xdg/Veldantis/veldantis.conf\n"
        << "veldantis: %1/xdg/Veldantis/veldantis.conf:2: resume must be true or false" << false;
    QTest::newRow("--where never prints a password")
        << QStringList{"--where", "--database", "postgresql://seat:s3cret@127.0.0.1:1/holland"} << QByteArray() << 1
        << "postgresql://seat:***@127.0.0.1:1/holland\nchosen by: --database\n"
        << "a password must not be written in the address" << false;

    const QString conf = QStringLiteral("%1/xdg/Veldantis/veldantis.conf");
    const QString checked = QStringLiteral("Configuration files: %1\nDatabase: %2 (chosen by: %3)\n");
    QTest::newRow("--check-config of a good file")
        << QStringList{"--check-config"} << QByteArray("[General]\ndatabase=%1/holland.mdb\nresume=true\n") << 0
        << checked.arg(conf, "%1/holland.mdb", "database in " + conf) + "No problems found.\n" << QString() << true;
    QTest::newRow("--check-config of a bad key")
        << QStringList{"--check-config"} << QByteArray("database=%1/new.mdb\nidleMinutes=abc\n") << 1
        << checked.arg(conf, "%1/new.mdb", "database in " + conf) + conf
               + ":2: idleMinutes must be a whole number of minutes, 0 or more, not 'abc'; using the default\n"
                 "1 problem(s) found.\n"
        << QString() << false;
    QTest::newRow("--check-config of two bad keys")
        << QStringList{"--check-config"} << QByteArray("database=%1/new.mdb\nresume=yes\nbanner=false\n") << 1
        << checked.arg(conf, "%1/new.mdb", "database in " + conf) + conf
               + ":2: resume must be true or false, not 'yes'; using the default\n" + conf
               + ":3: unknown key 'banner'\n2 problem(s) found.\n"
        << QString() << false;
    QTest::newRow("--check-config of a database that is not ours")
        << QStringList{"--check-config", "--database", conf} << QByteArray("resume=true\n") << 1
        << checked.arg(conf, conf, "--database") + "cannot use the database file " + conf << QString() << false;
    QTest::newRow("--check-config of a database that cannot be created, named at its line")
        << QStringList{"--check-config"} << QByteArray("\ndatabase=%1/none/holland.mdb\n") << 1
        << "Configuration files: " + conf + "\n" + conf + ":2: the folder of the database location "
        << QString() << false;
    QTest::newRow("--check-config of a server that cannot be reached")
        << QStringList{"--check-config", "--database", "postgresql://nobody@127.0.0.1:1/holland"} << QByteArray()
        << 1
        << "Configuration files: none\nDatabase: postgresql://nobody@127.0.0.1:1/holland (chosen by: "
           "--database)\ncannot use the database postgresql://nobody@127.0.0.1:1/holland: cannot connect to the "
           "database server"
        << QString() << false;

    const QString header = QStringLiteral("用户名,R,I,A,S,E,C,霍兰德代码,开始时间,完成时间,用时（分钟）,学号,姓名,班级,提示\r\n");
    QTest::newRow("--summary of a record without tests")
        << QStringList{"--summary", "--database", "%1/holland.mdb"} << QByteArray() << 0
        << "霍兰德职业兴趣测评汇总\n" << QString() << true;
    QTest::newRow("--export-csv - writes to stdout")
        << QStringList{"--export-csv", "-", "--database", "%1/holland.mdb", "--since", "2026-09-01"} << QByteArray()
        << 0 << header << QString() << true;
    QTest::newRow("--export-csv - --no-bom")
        << QStringList{"--export-csv", "-", "--no-bom", "--latest", "--database", "%1/holland.mdb"} << QByteArray()
        << 0 << header << QString() << true;
    QTest::newRow("--export-csv to a file")
        << QStringList{"--export-csv", "%1/out.csv", "--database", "%1/holland.mdb"} << QByteArray() << 0
        << QString() << QString() << true;
    QTest::newRow("--export-csv into a folder that does not exist")
        << QStringList{"--export-csv", "%1/none/out.csv", "--database", "%1/holland.mdb"} << QByteArray() << 1
        << QString() << "%1/none/out.csv" << true;
    QTest::newRow("--summary of a database file that does not exist")
        << QStringList{"--summary", "--database", "%1/absent.mdb"} << QByteArray() << 1 << QString()
        << "%1/absent.mdb" << false;
    QTest::newRow("--export-csv of a file that is not a database")
        << QStringList{"--export-csv", "%1/out.csv", "--database", "%1/xdg"} << QByteArray("x=1\n") << 1
        << QString() << "%1/xdg" << false;
    QTest::newRow("--since that is not a date")
        << QStringList{"--summary", "--since", "2026-02-30"} << QByteArray() << 2 << QString() << "2026-02-30"
        << false;
    QTest::newRow("--since after --until")
        << QStringList{"--summary", "--since", "2026-09-02", "--until", "2026-09-01"} << QByteArray() << 2
        << QString() << "--since 2026-09-02" << false;
    QTest::newRow("a filter without a report")
        << QStringList{"--latest"} << QByteArray() << 2 << QString() << "--latest" << false;
    QTest::newRow("--no-bom with --summary")
        << QStringList{"--summary", "--no-bom"} << QByteArray() << 2 << QString() << "--no-bom" << false;
    QTest::newRow("both reports at once")
        << QStringList{"--summary", "--export-csv", "-"} << QByteArray() << 2 << QString() << "--summary" << false;
    QTest::newRow("--export-csv without its file")
        << QStringList{"--export-csv"} << QByteArray() << 2 << QString() << "export-csv" << false;
    QTest::newRow("--export-reports without a display")
        << QStringList{"--export-reports", "%1/reports", "--database", "%1/holland.mdb"} << QByteArray() << 0
        << "0 report(s) written to %1/reports\n" << QString() << true;
    QTest::newRow("--export-reports of a database file that does not exist")
        << QStringList{"--export-reports", "%1/reports", "--database", "%1/absent.mdb"} << QByteArray() << 1
        << QString() << "%1/absent.mdb" << false;
    QTest::newRow("--export-reports from a folder that does not exist")
        << QStringList{"--export-reports", "%1/reports", "--database", "%1/none/holland.mdb"} << QByteArray()
        << 1 << QString() << "%1/none" << false;
    QTest::newRow("--export-reports from a folder given as the database")
        << QStringList{"--export-reports", "%1/reports", "--database", "%1"} << QByteArray() << 1 << QString()
        << "%1" << false;
    QTest::newRow("--export-reports without its folder")
        << QStringList{"--export-reports"} << QByteArray() << 2 << QString() << "export-reports" << false;
    QTest::newRow("--list-students of a new database")
        << QStringList{"--list-students", "--database", "%1/holland.mdb"} << QByteArray() << 0
        << "学号  姓名  班级  用户名  状态\n" << QString() << true;
    QTest::newRow("--reset-password of an unknown ID")
        << QStringList{"--reset-password", "nobody", "--yes", "--database", "%1/holland.mdb"} << QByteArray() << 2
        << QString() << "no student has the student no. or user name 'nobody'" << true;
    QTest::newRow("--rename without the new name")
        << QStringList{"--rename", "2024001"} << QByteArray() << 2 << QString() << "--rename needs" << false;
    QTest::newRow("--dry-run without --import-roster")
        << QStringList{"--dry-run", "--summary"} << QByteArray() << 2 << QString() << "--dry-run needs --import-roster"
        << false;
    QTest::newRow("two counselor's commands at once")
        << QStringList{"--list-students", "--merge", "a", "b"} << QByteArray() << 2 << QString()
        << "cannot be combined" << false;
    QTest::newRow("the counselor's window with a command")
        << QStringList{"--counselor", "--summary"} << QByteArray() << 2 << QString()
        << "--summary and --counselor cannot be combined" << false;
    QTest::newRow("--export-reports --since in the future writes nothing")
        << QStringList{"--export-reports", "%1/reports", "--since", "2999-01-01", "--database", "%1/holland.mdb"}
        << QByteArray() << 0 << "0 report(s) written to %1/reports\n" << QString() << true;
    QTest::newRow("--export-reports with an empty folder")
        << QStringList{"--export-reports", ""} << QByteArray() << 2 << QString() << "needs a folder" << false;
}

void TestCommandLine::commands()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, seatConfig);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, withDatabase);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    if (!seatConfig.isEmpty())
        QVERIFY(writeSeatConfig(root, seatConfig));
    if (withDatabase) {
        veldantis::Store store(veldantis::StoreLocation::fromString(root.filePath(QStringLiteral("holland.mdb"))));
        QVERIFY(store.open().ok());
    }
    QProcessEnvironment env = userEnvironment(root);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));

    const auto fill = [&root](QString text) { return text.replace(QStringLiteral("%1"), root.path()); };
    QProcess program;
    program.setProcessEnvironment(env);
    for (QString& argument : arguments)
        argument = fill(argument);
    program.start(QStringLiteral(VELDANTIS_BINARY), arguments);
    QVERIFY(program.waitForFinished(30000));
    const QByteArray rawOut = program.readAllStandardOutput();
    const QString stdOut = QString::fromUtf8(rawOut);
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    QVERIFY2(stdOut.startsWith(fill(out)), qPrintable(stdOut));
    if (err.isEmpty()) {
        QCOMPARE(stdErr, QString());
    } else {
        QVERIFY2(stdErr.contains(fill(err)), qPrintable(stdErr));
        QCOMPARE(stdErr.count(QLatin1Char('\n')), 1);
        if (out.isEmpty())
            QCOMPARE(stdOut, QString());
    }
    QVERIFY2(!(stdOut + stdErr).contains(QLatin1String("s3cret")), "a password was printed");
    if (QTest::currentDataTag() == QLatin1String("--help shows the options and the rule")) {
        for (const char* text : {"--database", "--where", "/etc/xdg/Veldantis/veldantis.conf",
                                 "never in a system folder", "user's data folder"})
            QVERIFY2(stdOut.contains(QLatin1String(text)), text);
    }
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("none"))));
    if (QTest::currentDataTag() == QLatin1String("--export-reports --since in the future writes nothing"))
        QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("reports"))));
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("absent.mdb"))));  // a report creates no database
    if (QTest::currentDataTag() == QLatin1String("--export-csv - writes to stdout"))
        QVERIFY(rawOut.startsWith("\xEF\xBB\xBF\xE7\x94\xA8"));  // the BOM, then 用
    if (QTest::currentDataTag() == QLatin1String("--export-csv - --no-bom"))
        QVERIFY(rawOut.startsWith("\xE7\x94\xA8"));
    if (QTest::currentDataTag() == QLatin1String("--export-csv to a file")) {
        QFile csv(root.filePath(QStringLiteral("out.csv")));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QVERIFY(csv.readAll().startsWith("\xEF\xBB\xBF"));
    }
}

// The commands speak Chinese under a Chinese locale and English otherwise.
void TestCommandLine::languages_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");  // in stdout or stderr

    const QStringList filter{"--summary", "--since", "2026-02-30"};
    const QStringList check{"--check-config"};
    const QStringList reports{"--export-reports", "%1/reports", "--database", "%1/holland.mdb"};
    QTest::newRow("C: --help") << "C" << QStringList{"--help"} << "Usage: ";
    QTest::newRow("zh_CN: --help") << "zh_CN.UTF-8" << QStringList{"--help"} << "数据库取以下第一个适用的位置";
    QTest::newRow("C: a usage error") << "C" << filter << "--since wants a date as YYYY-MM-DD, not '2026-02-30'.";
    QTest::newRow("zh_CN: a usage error") << "zh_CN.UTF-8" << filter << "--since 需要 YYYY-MM-DD 格式的日期，而不是“2026-02-30”。";
    QTest::newRow("C: --check-config") << "C" << check << "resume must be true or false";
    QTest::newRow("zh_CN: --check-config") << "zh_CN.UTF-8" << check << "resume 只能是 true 或 false";
    QTest::newRow("C: --export-reports") << "C" << reports << "0 report(s) written to";
    const QStringList notOurs{"--check-config", "--database", "%1/xdg/Veldantis/veldantis.conf"};
    QTest::newRow("C: a store's failure") << "C" << notOurs << "the file is damaged or not this program's database";
    QTest::newRow("zh_CN: a store's failure") << "zh_CN.UTF-8" << notOurs << "文件已损坏或不是本程序的数据库";
    QTest::newRow("zh_CN: --export-reports") << "zh_CN.UTF-8" << reports << "已写出 0 份报告到";
    const QStringList reset{"--reset-password", "nobody", "--yes", "--database", "%1/holland.mdb"};
    QTest::newRow("zh_CN: a counselor's command") << "zh_CN.UTF-8" << reset << "没有学号或用户名为“nobody”的学生";
    const QStringList missing{"--export-csv", "-", "--database", "%1/missing.mdb"};
    QTest::newRow("C: a report on a missing database") << "C" << missing << "the database file does not exist: ";
    QTest::newRow("zh_CN: a report on a missing database") << "zh_CN.UTF-8" << missing << "数据库文件不存在：";
}

void TestCommandLine::languages()
{
    QFETCH(QString, lang);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(writeSeatConfig(root, "resume=yes\n"));
    {
        // The report commands only read: their database is there already.
        veldantis::Store store(veldantis::StoreLocation::fromString(root.filePath(QStringLiteral("holland.mdb"))));
        QVERIFY(store.open().ok());
    }
    QProcessEnvironment env = userEnvironment(root);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LANG"), lang);
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%1"), root.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VELDANTIS_BINARY), arguments);
    QVERIFY(program.waitForFinished(30000));
    const QString output = QString::fromUtf8(program.readAll());
    QVERIFY2(output.contains(expected), qPrintable(output));
}

// QApplication's own options are Qt's, not refused as unknown: a platform
// that does not exist reaches Qt, which says so.
void TestCommandLine::qtOptionsReachQt()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QProcessEnvironment env = userEnvironment(root);
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VELDANTIS_BINARY),
                  {QStringLiteral("-reverse"), QStringLiteral("-style"), QStringLiteral("Fusion"),
                   QStringLiteral("-platform"), QStringLiteral("nosuchplatform"), QStringLiteral("--database"),
                   root.filePath(QStringLiteral("holland.mdb"))});
    QVERIFY(program.waitForFinished(30000));
    const QString output = QString::fromUtf8(program.readAll());
    QVERIFY2(!output.contains(QLatin1String("Unknown option")), qPrintable(output));
    QVERIFY2(output.contains(QLatin1String("nosuchplatform")), qPrintable(output));

    // --help among them still needs no display.
    program.start(QStringLiteral(VELDANTIS_BINARY),
                  {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("-reverse"),
                   QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(QString::fromUtf8(program.readAll()).startsWith(QLatin1String("Usage: ")));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
