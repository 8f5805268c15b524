#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString APP_ID = QStringLiteral("org.veldantis.Veldantis");

struct Run {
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
    if (!process.waitForFinished(300000))
        return {};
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

private:
    QString installed(const QString& path) const { return m_dest.filePath(QStringLiteral("usr/") + path); }
    QTemporaryDir m_dest;
};

void TestInstall::initTestCase()
{
    QVERIFY(m_dest.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), m_dest.path());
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
          QStringLiteral("share/doc/veldantis/changelog.gz")})
        QVERIFY2(QFileInfo(installed(file)).isFile(), qPrintable(file));

    // The program is the only executable; tests, benchmarks and tools stay in the build.
    QDirIterator it(m_dest.path(), QDir::Files, QDirIterator::Subdirectories);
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
    for (int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dx%d", size, size) << size;
}

void TestInstall::icons()
{
    QFETCH(int, size);
    const QString file =
        installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/veldantis.png").arg(size));
    QImageReader reader(file);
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

    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        QSKIP(qPrintable(tool + QStringLiteral(" is not installed (see tools/debian-packages.txt)")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MANPAGER"), QStringLiteral("cat"));
    env.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    const Run check = run(program, arguments << installed(file), env);
    QVERIFY2(check.exitCode == 0, qPrintable(check.output));
    if (tool == QLatin1String("man"))  // man prints the page; warnings would start with the groff name
        QVERIFY2(!check.output.contains(QLatin1String("warning")), qPrintable(check.output));
    else if (tool == QLatin1String("desktop-file-validate"))
        QVERIFY2(check.output.isEmpty(), qPrintable(check.output));
}

QTEST_GUILESS_MAIN(TestInstall)
#include "test_install.moc"
