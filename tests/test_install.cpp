/*
 * Checks what an install produces. initTestCase runs cmake --install once into a temporary
 * DESTDIR, and every later slot inspects that tree, so each one depends on the install having
 * succeeded. Paths under the /usr prefix go through installed(), while the configuration under etc
 * is reached from m_dest directly. External programs run through run(), which merges their output
 * and waits up to five minutes. Slots that need a checker or packaging tool skip, rather than
 * fail, when that tool is not on PATH.
 */
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The application id used in the desktop entry and metainfo file names.
const QString APP_ID = QStringLiteral("org.veldantis.Veldantis");

struct Run {
    // Stays -1 when the process times out, fails to start or crashes, so a check for zero fails.
    int exitCode = -1;
    QString output;  // stdout and stderr together
};

Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // 300000 ms is five minutes; on a timeout or a failed start the Run is returned with its
    // defaults and no output.
    if (!process.waitForFinished(300000))
        return {};
    // A crash gives -1 but keeps what was printed, for the failure message.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

}  // namespace

// `cmake --install` into a temporary DESTDIR, as the package is made: the
// installed tree holds the program and its desktop files and nothing of the
// tests, and the files pass the checkers a distribution runs.
class TestInstall : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void installedTree();
    void icons_data();
    void icons();
    void checkers_data();
    void checkers();
    void sampleConfiguration();
    void debianPackage();

private:
    // Prefixes usr/ because the install uses --prefix /usr.
    QString installed(const QString& path) const { return m_dest.filePath(QStringLiteral("usr/") + path); }
    QTemporaryDir m_dest;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_dest.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), m_dest.path());
    // CMAKE_PROGRAM and BUILD_DIR are macros set at build time; DESTDIR reaches cmake through the
    // environment.
    const Run install = run(QStringLiteral(CMAKE_PROGRAM),
                            {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                             QStringLiteral("--prefix"), QStringLiteral("/usr")},
                            env);
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void TestInstall::installedTree()
{
    QVERIFY(QFileInfo(installed(QStringLiteral("bin/veldantis"))).isExecutable());
    for (const QString& file :
         {QStringLiteral("share/applications/%1.desktop").arg(APP_ID),
          QStringLiteral("share/applications/%1.Counselor.desktop").arg(APP_ID),
          QStringLiteral("share/metainfo/%1.metainfo.xml").arg(APP_ID),
          QStringLiteral("share/icons/hicolor/scalable/apps/veldantis.svg"),
          QStringLiteral("share/man/man1/veldantis.1.gz"),
          QStringLiteral("share/doc/veldantis/copyright"),
          QStringLiteral("share/doc/veldantis/changelog.gz"),
          QStringLiteral("share/doc/veldantis/admin-guide.zh_CN.md")})
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));
    // Where the program reads it, whatever the prefix.
    QVERIFY(QFileInfo(m_dest.filePath(QStringLiteral("etc/xdg/Veldantis/veldantis.conf"))).isFile());

    // The program is the only executable; tests, benchmarks and tools stay in the build.
    QDirIterator it(m_dest.path(), QDir::Files, QDirIterator::Subdirectories);
    // Any file with an execute bit counts, wherever it lies; file names are compared, not paths.
    QStringList executables;
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        if (file.isExecutable())
            executables << file.fileName();
    }
    QCOMPARE(executables, QStringList{QStringLiteral("veldantis")});
}

void TestInstall::icons_data()
{
    QTest::addColumn<int>("size");
    // Rows are named like 16x16.
    for (int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstall::icons()
{
    QFETCH(int, size);
    const QString file =
        installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/veldantis.png").arg(size));
    QImageReader reader(file);
    // The format is read from the file's content, and the size must match exactly.
    QCOMPARE(reader.format(), QByteArray("png"));
    QCOMPARE(reader.size(), QSize(size, size));
}

void TestInstall::checkers_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");

    QTest::newRow("desktop entry") << "desktop-file-validate" << QStringList()
                                   << QStringLiteral("share/applications/%1.desktop").arg(APP_ID);
    QTest::newRow("counselor's desktop entry") << "desktop-file-validate" << QStringList()
                                               << QStringLiteral("share/applications/%1.Counselor.desktop").arg(APP_ID);
    QTest::newRow("AppStream metainfo") << "appstreamcli" << QStringList{"validate", "--no-net"}
                                        << QStringLiteral("share/metainfo/%1.metainfo.xml").arg(APP_ID);
    QTest::newRow("man page") << "man" << QStringList{"--warnings", "-l"}
                              << QStringLiteral("share/man/man1/veldantis.1.gz");
}

void TestInstall::checkers()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, file);

    // Searches PATH; a missing tool skips the row.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed (see tools/debian-packages.txt)")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With cat as the pager, man does not wait on a terminal, and a fixed width gives the same
    // formatting on every run.
    env.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // The file is appended to the fetched copy of the arguments.
    const Run check = run(program, arguments << installed(file), env);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    if (tool == QLatin1String("man"))  // man prints the page; warnings would start with the groff name
        QVERIFY2(!check.output.contains(QLatin1String("warning")), qPrintable(check.output));
    else if (tool == QLatin1String("desktop-file-validate"))
        QVERIFY2(check.output.isEmpty(), qPrintable(check.output));
}

// The sample configuration as installed passes --check-config, and so does
// every setting in it once its ';' is taken away: each shows a valid default.
void TestInstall::sampleConfiguration()
{
    const QString sample = m_dest.filePath(QStringLiteral("etc/xdg/Veldantis/veldantis.conf"));
    QFile in(sample);
    QVERIFY(in.open(QIODevice::ReadOnly));
    QByteArray uncommented;
    QStringList keys;
    // Matches a commented setting line of the form ;key=value and captures the key.
    static const QRegularExpression setting(QStringLiteral("^;(\\w+)=(.*)$"));
    for (const QByteArray& line : in.readAll().split('\n')) {
        const QRegularExpressionMatch match = setting.match(QString::fromUtf8(line));
        // Other lines add an empty key, removed below, so keys holds the settings in file order.
        keys << (match.hasMatch() ? match.captured(1) : QString());
        if (match.hasMatch() && match.captured(1) != QLatin1String("database"))  // an example, not a default
            uncommented += line.mid(1) + '\n';
        else
            uncommented += line + '\n';
    }
    keys.removeAll(QString());
    // Exactly these settings in this order, so a new or renamed setting must be added here.
    QCOMPARE(keys, (QStringList{"database", "resume", "bannerLink", "idleMinutes", "roster"}));

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir().mkpath(root.filePath(QStringLiteral("xdg/Veldantis"))));
    QFile out(root.filePath(QStringLiteral("xdg/Veldantis/veldantis.conf")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(uncommented);
    out.close();
    // Runs once with the installed file and once with the uncommented copy. XDG_CONFIG_HOME and
    // XDG_DATA_HOME point into the temporary root, and LC_ALL fixes the language of the final
    // line.
    for (const QString& xdg : {m_dest.filePath(QStringLiteral("etc/xdg")), root.filePath(QStringLiteral("xdg"))}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_DIRS"), xdg);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        const Run check = run(installed(QStringLiteral("bin/veldantis")), {QStringLiteral("--check-config")}, env);
        QVERIFY2(check.exitCode == 0, qPrintable(check.output));
        QVERIFY2(check.output.endsWith(QLatin1String("No problems found.\n")), qPrintable(check.output));
    }
}

// The .deb as CPack makes it: the sample configuration is a conffile, so an
// upgrade keeps a school's edits, and lintian finds nothing to say.
void TestInstall::debianPackage()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
        QSKIP("dpkg-deb is not installed (see tools/debian-packages.txt)");
    QTemporaryDir out;
    QVERIFY(out.isValid());
    // CPACK_PROGRAM and the CPackConfig.cmake path come from the build; -B puts the package in
    // out.
    const Run pack = run(QStringLiteral(CPACK_PROGRAM),
                         {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out.path(),
                          QStringLiteral("--config"), QStringLiteral(BUILD_DIR "/CPackConfig.cmake")});
    QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")});
    // Exactly one package is expected.
    QCOMPARE(debs.size(), 1);
    const QString deb = out.filePath(debs.constFirst());

    const Run conffiles = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-I"), deb, QStringLiteral("conffiles")});
    QCOMPARE(conffiles.exitCode, 0);
    // The whole conffiles list must be this one line.
    QCOMPARE(conffiles.output, QStringLiteral("/etc/xdg/Veldantis/veldantis.conf\n"));
    const Run contents = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), deb});
    QVERIFY(contents.output.contains(QLatin1String("./usr/share/doc/veldantis/admin-guide.zh_CN.md")));

#ifdef VELDANTIS_SANITIZED
    QSKIP("lintian judges the package of the plain build, not of a sanitizer build");
#endif
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    if (lintian.isEmpty())
        QSKIP("lintian is not installed (see tools/debian-packages.txt)");
    const Run lint = run(lintian, {deb});
    QStringList said = lint.output.split(u'\n', Qt::SkipEmptyParts);
    // Lines about root privileges are dropped; anything else lintian prints fails the slot.
    said.removeIf([](const QString& line) { return line.contains(QLatin1String("root privileges")); });
    QVERIFY2(said.isEmpty(), qPrintable(said.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
