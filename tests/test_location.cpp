/*
 * Tests the rule that picks the database location, the reading and checking of the configuration
 * files, and the hiding of passwords in server addresses. QtTest calls init before each test and
 * each data row, and cleanup after. init makes a fresh temporary folder, points HOME and the XDG
 * variables into it and turns on QStandardPaths test mode, so the user's file, the seat's file and
 * the data folder all land inside it. Each row writes its configuration files through writeFile,
 * builds LocationInputs through inputs(), and compares what chooseDatabaseLocation, readSettings
 * or checkConfig return with the row.
 */
#include "databaselocation.h"
#include "configcheck.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using namespace veldantis;

namespace {

// Makes any missing parent folders first, so a path deep under the fake home works. The result is
// false when the file cannot be opened or fewer bytes are written than given, so callers can wrap
// it in QVERIFY.
bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

// The rule that picks the database, against a fake executable folder and
// configuration files, all inside a temporary folder standing in for home
// and /etc/xdg.
class TestLocation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sets the organization and application names once for the whole run; QStandardPaths uses them
    // to build AppDataLocation, which precedence compares with the chosen path.
    void initTestCase();
    void init();
    void cleanup();
    void precedence_data();
    void precedence();
    void problems_data();
    void problems();
    void settingsDefaultsAndValues();
    void configCheck_data();
    void configCheck();
    void addressWithoutPassword_data();
    void addressWithoutPassword();

private:
    QString userConfig() const;
    QString systemConfig() const;
    LocationInputs inputs(const QString& commandLine = QString()) const;

    std::unique_ptr<QTemporaryDir> m_root;
    QString m_exeDir;
};

void TestLocation::initTestCase()
{
    QCoreApplication::setOrganizationName(QLatin1String(ORGANIZATION_NAME));
    QCoreApplication::setApplicationName(QLatin1String(APPLICATION_NAME));
}

void TestLocation::init()
{
    // A new temporary folder for each row, so configuration files written by one row are gone
    // before the next.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    const QString home = m_root->filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    // Moving HOME and the XDG variables into the temporary folder makes userConfig(),
    // configFiles() and the data folder resolve there, never in the real account.
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
    // The system configuration folder is etc/xdg under the temporary root, which is where
    // systemConfig() writes the seat's file.
    qputenv("XDG_CONFIG_DIRS", m_root->filePath(QStringLiteral("etc/xdg")).toUtf8());
    // Test mode makes writableLocation return test folders under HOME, which now lies inside the
    // temporary root; precedence checks that the data folder starts with that root.
    QStandardPaths::setTestModeEnabled(true);
    // Fake folder of the executable, the place for the file beside it.
    m_exeDir = m_root->filePath(QStringLiteral("bin"));
    QVERIFY(QDir().mkpath(m_exeDir));
}

void TestLocation::cleanup()
{
    // precedence may leave the folder with only read and execute rights; write rights are given
    // back first so the temporary folder can delete the files inside it when reset.
    QFile::setPermissions(m_exeDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_root.reset();
}

QString TestLocation::userConfig() const
{
    // The user's own file, under the configuration location that init moved into the temporary
    // home.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Veldantis/veldantis.conf");
}

QString TestLocation::systemConfig() const
{
    // The seat's file, under the folder that init put in XDG_CONFIG_DIRS.
    return m_root->filePath(QStringLiteral("etc/xdg/Veldantis/veldantis.conf"));
}

LocationInputs TestLocation::inputs(const QString& commandLine) const
{
    // An empty commandLine means no --database value. /usr/bin is the only system folder unless a
    // test appends m_exeDir to systemDirs.
    return {commandLine, configFiles(), m_exeDir, {QStringLiteral("/usr/bin")}};
}

// Each row turns sources on or off and names the step expected to win. The rows show the order:
// command line, the user's setting, the seat's setting, the file beside the executable, then the
// data folder.
void TestLocation::precedence_data()
{
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("userSetting");
    QTest::addColumn<bool>("systemSetting");
    QTest::addColumn<bool>("fileBeside");
    QTest::addColumn<bool>("folderWritable");
    QTest::addColumn<bool>("systemFolder");
    QTest::addColumn<LocationStep>("step");
    QTest::addColumn<QString>("path");  // relative to the temporary folder; "data" = data folder

    QTest::newRow("--database beats the settings")
        << true << true << true << true << true << false << LocationStep::CommandLine << "cli.mdb";
    QTest::newRow("the user's setting beats the seat's")
        << false << true << true << true << true << false << LocationStep::Settings << "user.mdb";
    QTest::newRow("the seat's setting beats the file beside")
        << false << false << true << true << true << false << LocationStep::Settings << "seat.mdb";
    // With nothing configured and no file present, a writable executable folder is enough for the
    // file beside it.
    QTest::newRow("beside: writable folder")
        << false << false << false << false << true << false << LocationStep::BesideExecutable
        << "bin/holland.mdb";
    QTest::newRow("beside: the file is there in a read-only folder")
        << false << false << false << true << false << false << LocationStep::BesideExecutable
        << "bin/holland.mdb";
    // Read-only folder and no file there: nothing can be made beside the executable, so the data
    // folder is chosen.
    QTest::newRow("read-only folder without the file: data folder")
        << false << false << false << false << false << false << LocationStep::DataFolder << "data";
    // When the executable folder counts as a system folder, the data folder wins even though the
    // folder is writable or already holds the file.
    QTest::newRow("system folder, writable: data folder")
        << false << false << false << false << true << true << LocationStep::DataFolder << "data";
    QTest::newRow("system folder holding the file: data folder")
        << false << false << false << true << true << true << LocationStep::DataFolder << "data";
}

void TestLocation::precedence()
{
    QFETCH(bool, commandLine);
    QFETCH(bool, userSetting);
    QFETCH(bool, systemSetting);
    QFETCH(bool, fileBeside);
    QFETCH(bool, folderWritable);
    QFETCH(bool, systemFolder);
    QFETCH(LocationStep, step);
    QFETCH(QString, path);

    // A process running as root ignores the permission bits, so a read-only folder would still be
    // writable and the row would not test what it names.
    if (!folderWritable && geteuid() == 0)
        QSKIP("root writes into read-only folders");
    // The user's file has no section header and the seat's file has [General]; with QSettings ini
    // files both forms put the key in the General group.
    if (userSetting)
        QVERIFY(writeFile(userConfig(), "database=" + m_root->filePath("user.mdb").toUtf8() + "\n"));
    if (systemSetting)
        QVERIFY(writeFile(systemConfig(), "[General]\ndatabase=" + m_root->filePath("seat.mdb").toUtf8() + "\n"));
    if (fileBeside)
        QVERIFY(writeFile(m_exeDir + QStringLiteral("/holland.mdb"), "ours"));
    // The write right is removed only after the file beside has been written into the folder.
    if (!folderWritable)
        QVERIFY(QFile::setPermissions(m_exeDir, QFile::ReadOwner | QFile::ExeOwner));

    LocationInputs in = inputs(commandLine ? m_root->filePath(QStringLiteral("cli.mdb")) : QString());
    // Appending the executable folder makes it a system folder for this row only.
    if (systemFolder)
        in.systemDirs.append(m_exeDir);
    const DatabaseLocation location = chooseDatabaseLocation(in);

    // The data folder is looked up after choosing, because choosing it is expected to create it
    // (checked below).
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QVERIFY2(location.problem.isEmpty(), qPrintable(location.problem));
    QCOMPARE(location.step, step);
    // The table's "data" stands for holland.mdb in the data folder; any other path is taken
    // relative to the temporary root.
    QCOMPARE(location.path, path == QLatin1String("data") ? dataFolder + QStringLiteral("/holland.mdb")
                                                           : m_root->filePath(path));
    // settingsFile names the file that supplied the value: the user's whenever it has one, even
    // when the seat's file has one too.
    if (step == LocationStep::Settings)
        QCOMPARE(location.settingsFile, userSetting ? userConfig() : systemConfig());
    if (step == LocationStep::DataFolder) {
        QVERIFY(dataFolder.startsWith(m_root->path()));
        QVERIFY(QFileInfo(dataFolder).isDir());  // made on first use
    }
}

// Each row gives a command-line value or the seat's file, the text that must appear in the problem
// (empty when none is expected), and the path the chooser still reports even when it reports a
// problem.
void TestLocation::problems_data()
{
    QTest::addColumn<QString>("commandLine");  // "%1" stands for the temporary folder
    QTest::addColumn<QByteArray>("seatConfig");
    QTest::addColumn<QString>("problemNames");  // empty: no problem
    QTest::addColumn<QString>("path");

    QTest::newRow("a folder") << "%1/folder" << QByteArray() << "%1/folder" << "%1/folder";
    QTest::newRow("a folder that does not exist")
        << "%1/missing/holland.mdb" << QByteArray() << "%1/missing/holland.mdb" << "%1/missing/holland.mdb";
    QTest::newRow("a read-only file") << "%1/readonly.mdb" << QByteArray() << "%1/readonly.mdb"
                                      << "%1/readonly.mdb";
    QTest::newRow("a server URI passes unchanged")
        << "postgresql://school@db.local/holland" << QByteArray() << QString()
        << "postgresql://school@db.local/holland";
    // When the file cannot be parsed, no path is taken from it, and the problem names the seat's
    // file.
    QTest::newRow("configuration that cannot be parsed")
        << QString() << QByteArray("[General\ndatabase=/x.mdb\n") << "%1/etc/xdg/Veldantis/veldantis.conf"
        << QString();
    // A relative path is passed on as written, with the seat's file named in the problem.
    QTest::newRow("configured path is relative")
        << QString() << QByteArray("database=holland.mdb\n") << "%1/etc/xdg/Veldantis/veldantis.conf"
        << "holland.mdb";
    QTest::newRow("configured folder does not exist, named with the file")
        << QString() << QByteArray("database=%1/none/holland.mdb\n")
        << "%1/etc/xdg/Veldantis/veldantis.conf" << "%1/none/holland.mdb";
}

void TestLocation::problems()
{
    QFETCH(QString, commandLine);
    QFETCH(QByteArray, seatConfig);
    QFETCH(QString, problemNames);
    QFETCH(QString, path);
    const QString root = m_root->path();
    // fill puts the temporary root in place of %1 in the QString columns; seatConfig is a
    // QByteArray and gets the same replacement where it is written.
    const auto fill = [&root](QString text) { return text.replace(QStringLiteral("%1"), root); };

    // Every row gets an existing folder and a read-only file, whichever of them its command line
    // names.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/folder")));
    QVERIFY(writeFile(root + QStringLiteral("/readonly.mdb"), "ours"));
    QVERIFY(QFile::setPermissions(root + QStringLiteral("/readonly.mdb"), QFile::ReadOwner));
    // As in precedence, root would be able to write the read-only file.
    if (QTest::currentDataTag() == QLatin1String("a read-only file") && geteuid() == 0)
        QSKIP("root writes into read-only files");
    if (!seatConfig.isEmpty())
        QVERIFY(writeFile(systemConfig(), seatConfig.replace("%1", root.toUtf8())));

    const DatabaseLocation location = chooseDatabaseLocation(inputs(fill(commandLine)));
    // The path is compared in every row, including those with a problem.
    QCOMPARE(location.path, fill(path));
    if (problemNames.isEmpty())
        QVERIFY2(location.problem.isEmpty(), qPrintable(location.problem));
    else
        QVERIFY2(location.problem.contains(fill(problemNames)), qPrintable(location.problem));
}

void TestLocation::settingsDefaultsAndValues()
{
    // With neither file present, each setting has its default and there are no problems.
    const Settings defaults = readSettings(configFiles());
    QCOMPARE(defaults.resume, false);
    QCOMPARE(defaults.bannerLink, true);
    QCOMPARE(defaults.idleMinutes, 15);
    QCOMPARE(defaults.problems, QStringList());

    // The seat's file sets three keys and the user's file only idleMinutes. The result takes
    // idleMinutes from the user and the other two from the seat, so the two files are merged key
    // by key.
    QVERIFY(writeFile(systemConfig(), "resume=true\nidleMinutes=5\nbannerLink=false\n"));
    QVERIFY(writeFile(userConfig(), "idleMinutes=30\n"));
    const Settings set = readSettings(configFiles());
    QVERIFY2(set.problems.isEmpty(), qPrintable(set.problems.join(u'\n')));
    QCOMPARE(set.resume, true);
    QCOMPARE(set.bannerLink, false);
    QCOMPARE(set.idleMinutes, 30);  // the user's own file wins
}

// Every key and value of both files checked; each problem named with its
// file ("seat" or "user" below) and line, the value in effect falling back
// to a lower file or to the default.
void TestLocation::configCheck_data()
{
    // Both files are written as given; an empty column means that file is absent. The expected
    // values are the ones in effect after the bad entries are dropped.
    QTest::addColumn<QByteArray>("seat");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QStringList>("problems");  // "FILE:LINE: part of the text"
    QTest::addColumn<bool>("resume");
    QTest::addColumn<bool>("bannerLink");
    QTest::addColumn<int>("idleMinutes");

    QTest::newRow("a good file") << QByteArray("[General]\n; a comment\nresume=true\nbannerLink=0\n"
                                              "idleMinutes=5\nroster=false\ndatabase=/srv/holland.mdb\n")
                                 << QByteArray() << QStringList() << true << false << 5;
    QTest::newRow("idleMinutes not a number") << QByteArray("idleMinutes=abc\n") << QByteArray()
                                              << QStringList{"seat:1: idleMinutes must be a whole number"}
                                              << false << true << 15;
    QTest::newRow("idleMinutes below 0") << QByteArray("[General]\nidleMinutes=-1\n") << QByteArray()
                                         << QStringList{"seat:2: idleMinutes"} << false << true << 15;
    // A value above the limit is lowered to MAX_IDLE_MINUTES, not reset to the default 15 as the
    // other rejected values are.
    QTest::newRow("idleMinutes beyond the timer is clamped")
        << QByteArray("idleMinutes=35792\n") << QByteArray()
        << QStringList{"seat:1: idleMinutes = 35792 is more than the longest wait, 35791"} << false << true
        << MAX_IDLE_MINUTES;
    QTest::newRow("idleMinutes beyond 64 bits is refused")
        << QByteArray("idleMinutes=99999999999999999999\n") << QByteArray() << QStringList{"seat:1: idleMinutes"}
        << false << true << 15;
    QTest::newRow("resume=yes") << QByteArray("resume=yes\n") << QByteArray()
                                << QStringList{"seat:1: resume must be true or false, not 'yes'"} << false << true
                                << 15;
    QTest::newRow("bannerLink=maybe") << QByteArray("bannerLink=maybe\n") << QByteArray()
                                      << QStringList{"seat:1: bannerLink"} << false << true << 15;
    QTest::newRow("roster is a boolean") << QByteArray("roster=class3\n") << QByteArray()
                                         << QStringList{"seat:1: roster"} << false << true << 15;
    QTest::newRow("an unknown key") << QByteArray("[General]\nresume=true\ncolour=red\n") << QByteArray()
                                    << QStringList{"seat:3: unknown key 'colour'"} << true << true << 15;
    QTest::newRow("a key in the wrong case")
        << QByteArray("IdleMinutes=5\n") << QByteArray()
        << QStringList{"seat:1: unknown key 'IdleMinutes' (did you mean 'idleMinutes'"} << false << true << 15;
    QTest::newRow("a key under another section")
        << QByteArray("[Seat]\nresume=true\n") << QByteArray()
        << QStringList{"seat:2: unknown key 'Seat/resume' (did you mean 'resume' under [General]?)"} << false
        << true << 15;
    QTest::newRow("a '#' comment is a key to QSettings")
        << QByteArray("# idleMinutes=5\n") << QByteArray() << QStringList{"seat:1: unknown key '# idleMinutes'"}
        << false << true << 15;
    QTest::newRow("a line that is no setting") << QByteArray("resume true\n") << QByteArray()
                                               << QStringList{"seat:1: not a setting"} << false << true << 15;
    QTest::newRow("an unquoted comma makes a list")
        << QByteArray("idleMinutes=5,6\n") << QByteArray() << QStringList{"seat:1: idleMinutes has a list"}
        << false << true << 15;
    QTest::newRow("two bad keys at once, in the order of the lines")
        << QByteArray("[General]\nidleMinutes=abc\nresume=yes\n") << QByteArray()
        << QStringList{"seat:2: idleMinutes", "seat:3: resume"} << false << true << 15;
    QTest::newRow("a bad value in the user's file falls to the seat's")
        << QByteArray("idleMinutes=5\n") << QByteArray("\nidleMinutes=soon\n")
        << QStringList{"user:2: idleMinutes"} << false << true << 5;
    QTest::newRow("a file that cannot be parsed, named at its line")
        << QByteArray("resume=true\n[General\n") << QByteArray() << QStringList{"seat:2: the configuration file"}
        << false << true << 15;
    // The file is the limit in semicolons plus a line, so it is over MAX_CONFIG_FILE_SIZE; its
    // problem has no line number because the file is not read at all.
    QTest::newRow("a file over 1 MB is refused whole")
        << QByteArray("resume=true\n") + QByteArray(MAX_CONFIG_FILE_SIZE, ';') << QByteArray()
        << QStringList{"seat: the configuration file"} << false << true << 15;
}

void TestLocation::configCheck()
{
    QFETCH(QByteArray, seat);
    QFETCH(QByteArray, user);
    QFETCH(QStringList, problems);
    QFETCH(bool, resume);
    QFETCH(bool, bannerLink);
    QFETCH(int, idleMinutes);

    if (!seat.isEmpty())
        QVERIFY(writeFile(systemConfig(), seat));
    if (!user.isEmpty())
        QVERIFY(writeFile(userConfig(), user));
    const ConfigCheck check = checkConfig(configFiles());
    QStringList found;
    for (const ConfigProblem& problem : check.problems)
        found << problem.toString().replace(systemConfig(), QStringLiteral("seat")).replace(userConfig(),
                                                                                           QStringLiteral("user"));
    // The counts must match, and each problem must start with its expected text in the same
    // position, which checks their order as well.
    QCOMPARE(found.size(), problems.size());
    for (qsizetype i = 0; i < problems.size(); ++i)
        QVERIFY2(found.at(i).startsWith(problems.at(i)), qPrintable(found.at(i)));
    // The same number of problems must also reach the Settings that checkConfig returns.
    QCOMPARE(check.settings.problems.size(), problems.size());
    QCOMPARE(check.settings.resume, resume);
    QCOMPARE(check.settings.bannerLink, bannerLink);
    QCOMPARE(check.settings.idleMinutes, idleMinutes);
}

void TestLocation::addressWithoutPassword_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("shown");

    // A local file path is left as it is, even when it holds ':' and '@'.
    QTest::newRow("a file") << "/srv/a:b@c.mdb" << "/srv/a:b@c.mdb";
    QTest::newRow("no password") << "postgresql://seat@db/holland?sslmode=require"
                                 << "postgresql://seat@db/holland?sslmode=require";
    // Only the password is replaced by ***; the user name, host, port and database stay, whether
    // the password is in the user part or in a Password parameter.
    QTest::newRow("in the user part") << "postgresql://seat:s3cret@db:5432/holland"
                                      << "postgresql://seat:***@db:5432/holland";
    QTest::newRow("as a parameter") << "postgres://seat@db/holland?sslmode=require&Password=s3cret"
                                    << "postgres://seat@db/holland?sslmode=require&Password=***";
}

void TestLocation::addressWithoutPassword()
{
    QFETCH(QString, location);
    QFETCH(QString, shown);
    QCOMPARE(withoutPassword(location), shown);
}

QTEST_GUILESS_MAIN(TestLocation)
#include "test_location.moc"
