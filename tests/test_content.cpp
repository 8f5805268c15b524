// The program's own content as the student meets it in the window: the traps
// in the fixed texts, every text fully visible, GBK-safe texts, the pictures,
// the icon and the banner that opens our guide page.

#include "content.h"
#include "controls.h"
#include "guitest.h"
#include "textfit.h"

#include <QFile>
#include <QImageReader>
#include <QMovie>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QWindow>
#include <QtEndian>

using namespace veldantis;
using namespace veldantis::test;

namespace {

// A page fits its long texts when it is first shown, as the student sees it.
void showEveryPage(WindowFixture& f)
{
    f.show();
    for (int page = f.window->tabs()->count() - 1; page >= 0; --page)
        f.window->tabs()->setCurrentIndex(page);
}

const QString CRLF = QStringLiteral("\r\n");

QString readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Every line break is CR LF: no LF without CR, no CR without LF.
bool onlyCrLf(const QString& text)
{
    const qsizetype pairs = text.count(CRLF);
    return text.count(QLatin1Char('\n')) == pairs && text.count(QLatin1Char('\r')) == pairs;
}

QString overflowText(const QLabel* label)
{
    const InkOverflow o = labelInkOverflow(label);
    return QStringLiteral("%1 overflows by left %2, top %3, right %4, bottom %5 px")
        .arg(label->objectName())
        .arg(o.left)
        .arg(o.top)
        .arg(o.right)
        .arg(o.bottom);
}

// The characters of `text` that GBK cannot hold, as "U+XXXX" codes.
QStringList notInGbk(const QString& text)
{
    QStringList bad;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
        QStringEncoder encoder("GBK");
        const QByteArray bytes = encoder.encode(text.mid(i, length));
        if (encoder.hasError() || bytes.isEmpty())
            bad << QStringLiteral("U+%1").arg(text.mid(i, length).toUcs4().value(0), 4, 16, QLatin1Char('0'));
        i += length - 1;
    }
    return bad;
}

// The index of the tab page that holds `control`.
int pageHolding(const WindowFixture& f, const QWidget* control)
{
    for (int page = 0; page < f.window->tabs()->count(); ++page) {
        if (f.window->tabs()->widget(page)->isAncestorOf(control))
            return page;
    }
    return -1;
}

}  // namespace

class TestContent : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void barNamesKeepTheirParentheses_data();
    void barNamesKeepTheirParentheses();
    void trailingLineBreaks_data();
    void trailingLineBreaks();
    void typeDescriptions_data();
    void typeDescriptions();
    void longTexts_data();
    void longTexts();

    void everyLabelTextFits();
    void everyQuestionFitsItsLabel();
    void everyCaptionFitsItsButton();
    void everyTextIsGbk();

    void picturesLoadAtTheirSize_data();
    void picturesLoadAtTheirSize();
    void picturesWaitForTheirPage();
    void iconSizes_data();
    void iconSizes();
    void iconFileHoldsEveryImage();

    void bannerOpensOncePerEntry();
};

void TestContent::initTestCase()
{
    // The banner copies its guide page to the cache folder: keep it out of
    // the real one.
    QStandardPaths::setTestModeEnabled(true);
}

void TestContent::barNamesKeepTheirParentheses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("fullWidth");
    QTest::newRow("R full-width") << "标签21" << "现实型" << "R" << true;
    QTest::newRow("I") << "标签22" << "研究型" << "I" << false;
    QTest::newRow("A") << "标签23" << "艺术型" << "A" << false;
    QTest::newRow("S") << "标签24" << "社会型" << "S" << false;
    QTest::newRow("E") << "标签25" << "管理型" << "E" << false;
    QTest::newRow("C") << "标签26" << "传统型" << "C" << false;
}

void TestContent::barNamesKeepTheirParentheses()
{
    QFETCH(QString, name);
    QFETCH(QString, typeName);
    QFETCH(QString, letter);
    QFETCH(bool, fullWidth);
    WindowFixture f;
    showEveryPage(f);
    const QString text = f.labelText(name);
    const QString open = fullWidth ? QStringLiteral("（") : QStringLiteral("(");
    const QString close = fullWidth ? QStringLiteral("）") : QStringLiteral(")");
    const QString otherOpen = fullWidth ? QStringLiteral("(") : QStringLiteral("（");
    const QString otherClose = fullWidth ? QStringLiteral(")") : QStringLiteral("）");
    QCOMPARE(text, typeName + open + letter + close);
    QVERIFY(!text.contains(otherOpen) && !text.contains(otherClose));
}

void TestContent::trailingLineBreaks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("endsWithBreak");
    QTest::newRow("login hint in 题目") << "题目" << true;
    QTest::newRow("answer caption") << "标签10" << true;
    QTest::newRow("code caption") << "标签12" << false;
    QTest::newRow("occupations caption") << "标签15" << false;
    QTest::newRow("login box hint") << "标签7" << false;
    QTest::newRow("name caption") << "标签3" << false;
}

void TestContent::trailingLineBreaks()
{
    QFETCH(QString, name);
    QFETCH(bool, endsWithBreak);
    WindowFixture f;
    showEveryPage(f);
    const QString text = f.labelText(name);
    QVERIFY(onlyCrLf(text));
    if (endsWithBreak) {
        // One CR LF at the very end, none before it.
        QVERIFY2(text.endsWith(CRLF), qPrintable(text));
        QCOMPARE(text.count(CRLF), 1);
        QVERIFY(!text.chopped(2).isEmpty());
    } else {
        QVERIFY2(!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')),
                 qPrintable(text));
    }
}

void TestContent::typeDescriptions_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("occupationsHead");
    QTest::newRow("R") << "xsR" << "现实型" << "R" << 3 << "主要职业有:";
    QTest::newRow("I") << "yjI" << "研究型" << "I" << 2 << "主要职业有:";
    QTest::newRow("A") << "ysA" << "艺术型" << "A" << 2 << "主要职业有:";
    QTest::newRow("S") << "shS" << "社会型" << "S" << 2 << "主要职业:";
    QTest::newRow("E") << "glE" << "管理型" << "E" << 2 << "主要职业:";
    QTest::newRow("C") << "ctC" << "传统型" << "C" << 2 << "主要职业:";
}

void TestContent::typeDescriptions()
{
    QFETCH(QString, prefix);
    QFETCH(QString, typeName);
    QFETCH(QString, letter);
    QFETCH(int, points);
    QFETCH(QString, occupationsHead);
    WindowFixture f;
    QString cell[5];
    for (int column = 1; column <= 4; ++column) {
        cell[column] = f.labelText(prefix + QString::number(column));
        QVERIFY2(onlyCrLf(cell[column]), qPrintable(prefix + QString::number(column)));
    }

    // Column 1: the name and the letter, one character per line.
    QStringList vertical;
    for (const QChar c : typeName)
        vertical << QString(c);
    vertical << letter;
    QCOMPARE(cell[1].split(CRLF), vertical);

    // Column 2: "具有…特征，表现为" and then one numbered point per line.
    const QStringList traits = cell[2].split(CRLF);
    QCOMPARE(traits.size(), 1 + points);
    QVERIFY(traits[0].startsWith(QStringLiteral("具有")));
    QVERIFY(traits[0].endsWith(QStringLiteral("特征，表现为")));
    QVERIFY(traits[0].contains(QStringLiteral("、")));
    for (int point = 1; point <= points; ++point)
        QVERIFY2(traits[point].startsWith(QString::number(point) + QStringLiteral("、")),
                 qPrintable(traits[point]));
    QVERIFY(traits.last().endsWith(QStringLiteral("。")));

    // Column 3: ASCII ":" after the head word and ASCII ";" between groups,
    // never their full-width twins.
    const QString& environment = cell[3];
    QVERIFY(environment.startsWith(QStringLiteral("主要是指")));
    QVERIFY2(environment.contains(occupationsHead), qPrintable(environment));
    QCOMPARE(environment.count(QStringLiteral("主要职业")), 1);
    const QString groups = environment.mid(environment.indexOf(occupationsHead));
    QVERIFY2(groups.count(QLatin1Char(';')) >= 1, qPrintable(groups));
    QVERIFY2(!environment.contains(QStringLiteral("：")), qPrintable(environment));
    QVERIFY2(!environment.contains(QStringLiteral("；")), qPrintable(environment));
    QCOMPARE(environment.count(QLatin1Char(':')), 1);
    QVERIFY(environment.endsWith(QStringLiteral("。")));

    // Column 4: majors separated by "、", closing "等专业。".
    QVERIFY(cell[4].contains(QStringLiteral("、")));
    QVERIFY2(cell[4].endsWith(QStringLiteral("等专业。")), qPrintable(cell[4]));
}

void TestContent::longTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("heading");
    // One character per line: H the heading, P an indented paragraph, - empty.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("inOrder");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("introduction 标签1")
        << "标签1" << "" << "PPP" << "。"
        << QStringList{"霍兰德职业适应性测验", "The Self-Directed Search", "SDS", "实际型", "研究型",
                       "艺术型", "社会型", "企业型", "传统型", "高中"}
        << QStringList{};
    // The model's author, John L. Holland (1919–2008), and no one else of
    // that name: not the founder of genetic algorithms, born 1929.
    QTest::newRow("biography 标签2")
        << "标签2" << "" << "P" << "。" << QStringList{"Holland", "1919", "2008"}
        << QStringList{"1929", "遗传算法", "复杂"};
    QTest::newRow("instructions 标签8")
        << "标签8" << "指导语：" << "H-P-P--" << "本测试共60小题。\r\n\r\n"
        << QStringList{"《职业兴趣倾向量表》", "“是”", "“否”"} << QStringList{};
    QTest::newRow("code explanation 标签13")
        << "标签13" << "霍兰德代码释义：" << "HPP" << "。"
        << QStringList{"现实型(R)", "研究型(I)", "艺术型(A)", "社会型(S)", "管理型(E)", "传统型(C)",
                       "兴趣", "能力", "性格"}
        << QStringList{"（R）", "（I）", "（A）", "（S）", "（E）", "（C）"};
}

void TestContent::longTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, heading);
    QFETCH(QString, shape);
    QFETCH(QString, ending);
    QFETCH(QStringList, inOrder);
    QFETCH(QStringList, absent);
    WindowFixture f;
    showEveryPage(f);
    const QString text = f.labelText(name);

    QVERIFY(onlyCrLf(text));
    const QStringList lines = text.split(CRLF);
    QCOMPARE(lines.size(), shape.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QString where = QStringLiteral("line %1: %2").arg(i + 1).arg(line.left(20));
        switch (shape.at(i).toLatin1()) {
        case 'H':
            QCOMPARE(line, heading);
            break;
        case 'P':  // four ASCII spaces, then the text
            QVERIFY2(line.startsWith(QStringLiteral("    ")) && line.size() > 4 && !line.at(4).isSpace(),
                     qPrintable(where));
            break;
        default:
            QVERIFY2(line.isEmpty(), qPrintable(where));
        }
    }
    QVERIFY2(text.endsWith(ending), qPrintable(text.right(20)));

    // Chinese punctuation is full-width here.
    for (const QChar ascii : {QLatin1Char(','), QLatin1Char(';'), QLatin1Char(':')})
        QVERIFY2(!text.contains(ascii), qPrintable(QString(ascii)));

    qsizetype from = 0;
    for (const QString& part : inOrder) {
        const qsizetype at = text.indexOf(part, from);
        QVERIFY2(at >= 0, qPrintable(part));
        from = at + part.size();
    }
    for (const QString& part : absent)
        QVERIFY2(!text.contains(part), qPrintable(part));
}

void TestContent::everyLabelTextFits()
{
    // Each text at its laid-out font, alignment and wrapping, judged by the
    // ink really painted. Parked type rows are checked where they stand: the
    // fit does not depend on the position.
    WindowFixture f;
    showEveryPage(f);
    QStringList overflowing;
    QSet<QString> checked;
    for (const QLabel* label : f.window->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        checked.insert(label->objectName());
        if (!labelTextFits(label))
            overflowing << overflowText(label);
    }
    QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QStringLiteral("\n"))));
    for (const char* name : {"标签1", "标签2", "标签3", "标签7", "标签8", "标签13", "标签20", "标签21",
                             "标签43", "题目", "xsR1", "xsR2", "yjI3", "ctC4"})
        QVERIFY2(checked.contains(QString::fromUtf8(name)), name);
}

void TestContent::everyQuestionFitsItsLabel()
{
    WindowFixture f;
    auto* question = f.control<QLabel>(QStringLiteral("题目"));
    QVERIFY(question);

    const QString seed = readResource(QStringLiteral(":/seed/questions.tsv"));
    QVERIFY(!seed.isEmpty());
    int count = 0;
    QStringList overflowing;
    for (const QString& line : seed.split(QLatin1Char('\n'))) {
        const QString row = line.trimmed();
        if (row.isEmpty() || row.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = row.split(QLatin1Char('\t'));
        QCOMPARE(fields.size(), 4);
        ++count;
        QCOMPARE(fields[0].toInt(), count);
        // The widest number in front of every text: the worst case.
        question->setText(QStringLiteral("60、") + fields[3]);
        if (!labelTextFits(question))
            overflowing << QStringLiteral("%1: %2").arg(fields[0], overflowText(question));
    }
    QCOMPARE(count, QUESTION_COUNT);
    QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QStringLiteral("\n"))));
}

void TestContent::everyCaptionFitsItsButton()
{
    // A caption fits when its ink stays inside the rectangle the style draws
    // it into (SE_PushButtonContents: the button less its bevel;
    // SE_RadioButtonContents: right of the indicator), kept 1 px clear of
    // that rectangle's edge so it never touches the bevel or the frame.
    WindowFixture f;
    showEveryPage(f);
    QStringList overflowing;
    QSet<QString> checked;
    for (QAbstractButton* button : f.window->findChildren<QAbstractButton*>()) {
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        if (!radio && !qobject_cast<QPushButton*>(button))
            continue;
        if (button->text().isEmpty())
            continue;
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
        const int flags = radio ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
        const QSize box = contents.adjusted(1, 1, -1, -1).size();
        const InkOverflow o = measureInk(button->text(), button->font(), box, flags);
        checked.insert(button->objectName());
        if (!o.fits())
            overflowing << QStringLiteral("%1 (%2 in %3×%4) overflows by left %5, top %6, right %7, bottom %8 px")
                               .arg(button->objectName(), button->text())
                               .arg(box.width())
                               .arg(box.height())
                               .arg(o.left)
                               .arg(o.top)
                               .arg(o.right)
                               .arg(o.bottom);
    }
    QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QStringLiteral("\n"))));
    for (const char* name : {"注册", "登陆", "上一题", "下一题", "结果分析", "是", "否"})
        QVERIFY2(checked.contains(QString::fromUtf8(name)), name);
}

void TestContent::everyTextIsGbk()
{
    QVERIFY(QStringEncoder("GBK").isValid());
    // The encoder really tells: a snowman has no GBK code.
    QCOMPARE(notInGbk(QStringLiteral("测a\u2603（")), QStringList{QStringLiteral("U+2603")});
    WindowFixture f;
    QList<std::pair<QString, QString>> texts;  // where, text
    texts.append({QStringLiteral("window caption"), f.window->windowTitle()});
    const auto* tabs = f.control<QTabWidget>(QStringLiteral("选择夹1"));
    for (int i = 0; i < tabs->count(); ++i)
        texts.append({QStringLiteral("tab %1").arg(i), tabs->tabText(i)});
    for (const QLabel* label : f.window->findChildren<QLabel*>())
        texts.append({label->objectName(), label->text()});
    for (const QAbstractButton* button : f.window->findChildren<QAbstractButton*>())
        texts.append({button->objectName(), button->text()});
    for (const char* seed : {"questions.tsv", "occupations.tsv"}) {
        const QString content = readResource(QStringLiteral(":/seed/") + QLatin1String(seed));
        QVERIFY2(!content.isEmpty(), seed);
        const QStringList lines = content.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i)
            texts.append({QStringLiteral("%1 line %2").arg(QLatin1String(seed)).arg(i + 1), lines[i]});
    }

    QStringList failures;
    for (const auto& [where, text] : texts) {
        if (const QStringList bad = notInGbk(text); !bad.isEmpty())
            failures << where + QStringLiteral(": ") + bad.join(QLatin1Char(' '));
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n"))));
}

void TestContent::picturesLoadAtTheirSize_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("frames");
    QTest::newRow("radar chart") << "图片框1" << PICTURE_RADAR << QByteArray("jpeg") << QSize(300, 247) << 1;
    QTest::newRow("portrait") << "图片框2" << PICTURE_PORTRAIT << QByteArray("jpeg") << QSize(162, 205) << 1;
    QTest::newRow("hexagon") << "图片框3" << PICTURE_HEXAGON << QByteArray("jpeg") << QSize(535, 300) << 1;
    QTest::newRow("magnifier") << "图片框4" << PICTURE_MAGNIFIER << QByteArray("jpeg") << QSize(340, 289) << 1;
    QTest::newRow("cartoon") << "图片框5" << PICTURE_CARTOON << QByteArray("jpeg") << QSize(300, 232) << 1;
    QTest::newRow("title banner") << "图片框6" << PICTURE_TITLE << QByteArray("jpeg") << QSize(711, 165) << 1;
    QTest::newRow("animated banner") << "图片框7" << PICTURE_BANNER << QByteArray("gif") << QSize(776, 44) << 27;
}

void TestContent::picturesLoadAtTheirSize()
{
    QFETCH(QString, box);
    QFETCH(QString, resource);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(int, frames);

    QImageReader reader(resource);
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), size);
    int read = 0;
    while (reader.canRead()) {
        const QImage frame = reader.read();
        QVERIFY2(!frame.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(frame.size(), size);
        ++read;
        if (frames > 1)  // 0.1 s per frame, also for frames that change nothing
            QVERIFY2(reader.nextImageDelay() == 100, qPrintable(QString::number(read)));
    }
    QCOMPARE(read, frames);
    if (frames > 1)
        QCOMPARE(reader.loopCount(), -1);  // loops without end

    // Shown in its box, stretched to fill it, once its page is shown.
    WindowFixture f;
    auto* label = f.control<QLabel>(box);
    QVERIFY(label);
    QVERIFY(label->hasScaledContents());
    f.window->tabs()->setCurrentIndex(pageHolding(f, label));
    f.show();
    if (frames > 1) {
        QMovie* movie = label->movie();
        QVERIFY(movie);
        QCOMPARE(movie->fileName(), resource);
        QCOMPARE(movie->frameCount(), frames);
        QCOMPARE(movie->state(), QMovie::Running);
        QCOMPARE(label->size(), size);  // the banner shows unscaled
    } else {
        // The box shows the whole picture stretched into it, to the pixel as
        // a box holding the decoded original would (it keeps only what it
        // paints).
        QVERIFY(!label->pixmap().isNull());
        QLabel original;
        original.setFrameStyle(label->frameStyle());
        original.setLineWidth(label->lineWidth());
        original.setPalette(label->palette());
        original.setScaledContents(true);
        original.setPixmap(QPixmap(resource));
        original.resize(label->size());
        QCOMPARE(label->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 original.grab().toImage().convertToFormat(QImage::Format_RGB32));
        QCOMPARE(label->pixmap().deviceIndependentSize().toSize(), label->contentsRect().size());
    }
}

void TestContent::picturesWaitForTheirPage()
{
    // Pictures of pages not yet visited are decoded when the page is first
    // shown; the banner plays only while its page is visible.
    WindowFixture f;
    f.show();
    auto* cartoon = f.control<QLabel>(QStringLiteral("图片框5"));
    auto* banner = f.control<QLabel>(QStringLiteral("图片框7"));
    QVERIFY(cartoon->pixmap().isNull());
    QVERIFY(!banner->movie());
    QVERIFY(!f.control<QLabel>(QStringLiteral("图片框1"))->pixmap().isNull());

    f.window->tabs()->setCurrentIndex(pageHolding(f, cartoon));
    QVERIFY(!cartoon->pixmap().isNull());
    QVERIFY(!banner->movie());

    f.window->tabs()->setCurrentIndex(pageHolding(f, banner));
    QVERIFY(banner->movie());
    QCOMPARE(banner->movie()->state(), QMovie::Running);
    f.window->tabs()->setCurrentIndex(0);
    QCOMPARE(banner->movie()->state(), QMovie::Paused);
    f.window->tabs()->setCurrentIndex(pageHolding(f, banner));
    QCOMPARE(banner->movie()->state(), QMovie::Running);
}

void TestContent::iconSizes_data()
{
    QTest::addColumn<int>("pixels");
    for (int pixels : {16, 24, 32, 48, 64, 72, 96, 128, 256})
        QTest::addRow("%d px", pixels) << pixels;
}

void TestContent::iconSizes()
{
    QFETCH(int, pixels);
    const QImage icon(QStringLiteral(":/icon/veldantis-%1.png").arg(pixels));
    QCOMPARE(icon.size(), QSize(pixels, pixels));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);  // a quill on a transparent ground

    // A blue quill with green leaves: both colours are really there.
    bool blue = false, green = false;
    for (int y = 0; y < pixels; ++y) {
        for (int x = 0; x < pixels; ++x) {
            const QColor c = icon.pixelColor(x, y);
            if (c.alpha() < 200)
                continue;
            blue = blue || (c.blue() > c.red() + 40 && c.blue() > c.green() + 20);
            green = green || (c.green() > c.red() + 40 && c.green() > c.blue() + 40);
        }
    }
    QVERIFY(blue);
    QVERIFY(green);

    WindowFixture f;
    f.show();
    QTRY_VERIFY(f.window->windowIcon().availableSizes().contains(QSize(pixels, pixels)));
    // Read from its files when asked for, the same pictures as an icon that
    // keeps all nine decoded, at every size and at sizes between them.
    QIcon decoded;
    for (int side : {16, 24, 32, 48, 64, 72, 96, 128, 256})
        decoded.addFile(QStringLiteral(":/icon/veldantis-%1.png").arg(side), QSize(side, side));
    for (const QSize size : {QSize(pixels, pixels), QSize(pixels + 5, pixels + 5)})
        QCOMPARE(f.window->windowIcon().pixmap(size).toImage(), decoded.pixmap(size).toImage());
}

void TestContent::iconFileHoldsEveryImage()
{
    // The .ico for Windows builds: 16 colours, 256 colours and 32-bit at each
    // size (24 px without 256 colours), plus three 256-px PNG images.
    QFile file(QStringLiteral(VELDANTIS_SOURCE_DIR "/assets/icon/veldantis.ico"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(data.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data.constData() + at); };
    QVERIFY(data.size() > 6);
    QCOMPARE(u16(0), 0);
    QCOMPARE(u16(2), 1);  // an icon, not a cursor
    const int count = u16(4);
    QCOMPARE(count, 26);
    QVERIFY(data.size() >= 6 + 16 * count);

    QMultiMap<int, int> bitmaps;  // size → bits per pixel
    QList<int> pngDepths;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 16 * i;
        const int width = quint8(data[entry]) == 0 ? 256 : quint8(data[entry]);
        const int height = quint8(data[entry + 1]) == 0 ? 256 : quint8(data[entry + 1]);
        const int bits = u16(entry + 6);
        const quint32 length = u32(entry + 8);
        const quint32 offset = u32(entry + 12);
        QVERIFY(qsizetype(offset) + qsizetype(length) <= data.size());
        QCOMPARE(width, height);
        const QByteArray image = data.mid(offset, length);
        if (image.startsWith("\x89PNG")) {
            QCOMPARE(width, 256);
            QCOMPARE(QImage::fromData(image, "PNG").size(), QSize(256, 256));
            pngDepths << bits;
        } else {
            // A DIB: header size 40, the width, twice the height (image and
            // mask), and the colour depth the directory states.
            QCOMPARE(u32(offset), quint32(40));
            QCOMPARE(int(u32(offset + 4)), width);
            QCOMPARE(int(u32(offset + 8)), 2 * height);
            QCOMPARE(int(u16(offset + 14)), bits);
            bitmaps.insert(width, bits);
        }
    }
    std::sort(pngDepths.begin(), pngDepths.end());
    QCOMPARE(pngDepths, (QList<int>{4, 8, 32}));
    for (int size : {16, 24, 32, 48, 64, 72, 96, 128}) {
        QList<int> depths = bitmaps.values(size);
        std::sort(depths.begin(), depths.end());
        const QList<int> expected = size == 24 ? QList<int>{4, 32} : QList<int>{4, 8, 32};
        QVERIFY2(depths == expected, qPrintable(QString::number(size)));
    }
    QCOMPARE(bitmaps.size(), 23);
}

void TestContent::bannerOpensOncePerEntry()
{
    WindowFixture f;
    MessageRecorder opener;
    f.control<QTabWidget>(QStringLiteral("选择夹1"))->setCurrentIndex(2);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));

    auto* banner = f.control<QLabel>(QStringLiteral("图片框7"));
    QVERIFY(banner);
    QCOMPARE(banner->cursor().shape(), Qt::PointingHandCursor);

    // Real pointer movements through the window, as the platform sends them:
    // the widget under the pointer gets enter, moves and leave.
    QWindow* window = f.window->windowHandle();
    QVERIFY(window);
    const auto onBanner = [&](int x) { return banner->mapTo(f.window.get(), QPoint(x, 22)); };
    const QPoint above = banner->mapTo(f.window.get(), QPoint(banner->width() / 2, -40));
    const auto sweep = [&] {
        for (int x = 5; x < banner->width(); x += 77)
            QTest::mouseMove(window, onBanner(x));
    };

    QTest::mouseMove(window, above);
    QVERIFY(opener.urls.isEmpty());  // nothing before the pointer is on it
    sweep();
    QCOMPARE(opener.urls.size(), 1);  // one sweep, one page
    QTest::mouseMove(window, above);
    QCOMPARE(opener.urls.size(), 1);  // leaving opens nothing
    sweep();
    QCOMPARE(opener.urls.size(), 2);  // a new visit opens it again

    // The guide page shipped inside the program, opened as a local copy.
    for (const QUrl& url : std::as_const(opener.urls)) {
        QVERIFY2(url.isLocalFile(), qPrintable(url.toString()));
        QFile copy(url.toLocalFile());
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QFile guide(QStringLiteral(":/guide/guide.html"));
        QVERIFY(guide.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), guide.readAll());
    }
}

QTEST_MAIN(TestContent)
#include "test_content.moc"
