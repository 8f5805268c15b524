/*
 * Builds the personality page: a code box with the code, a logout button and the explanation; an
 * occupations box with a guide link; the bar chart with its coloured bar names and an analysis
 * button; and a banner. One showResult overload takes a ready occupations text. The other builds
 * the explanation from codeExplanation plus the general text, and wraps the occupation groups to
 * the box's width. The general text is loaded only once the page has been shown. Until then
 * m_generalPending is set, and explanation() reads the asset directly.
 */
#include "personalitypage.h"

#include "banner.h"
#include "codewords.h"
#include "barchart.h"
#include "content.h"
#include "controls.h"
#include "fittedtext.h"
#include "messagebox.h"
#include "readable.h"
#include "resultrecord.h"
#include "typetable.h"
#include "typography.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace veldantis {

namespace {

// The code starts at 35 px and shrinks to 12 before scrolling. The occupations start and stop at
// 10 px, so a text too long for the box scrolls at once.
constexpr int LEGIBLE_CODE_PIXELS = 12;
constexpr int OCCUPATION_PIXELS = 10;

QFont linkFont()
{
    QFont font = defaultFont();
    font.setUnderline(true);
    return font;
}

}  // namespace

PersonalityPage::PersonalityPage(QWidget* parent) : QWidget(parent)
{
    auto* page = makeGroupBox(this, QStringLiteral("分组框6"), onPage(3, 20, 789, 544));

    auto* codeBox = makeGroupBox(page, QStringLiteral("分组框7"), {5, 7, 496, 173});
    const QFont song16 = layoutFont(FACE_SONG, 16);
    makeLabel(codeBox, QStringLiteral("标签12"), {8, 16, 144, 32}, QStringLiteral("您的霍兰德代码是："),
              {song16, BLUE});
    m_code = new FittedText(codeBox, QStringLiteral("代码"), {155, 14, 173, 34},
                            {layoutFont(FACE_HEI, 35), RED, Frame::None,
                             Qt::AlignLeft | Qt::AlignVCenter, true},
                            LEGIBLE_CODE_PIXELS);
    m_code->setAccessibleName(QStringLiteral("您的霍兰德代码"));
    // Ends the student's session: free space right of the code.
    auto* logout = makeButton(codeBox, QStringLiteral("退出登录"), {398, 16, 88, 30},
                              QStringLiteral("退出登录"), defaultFont());
    logout->setAccessibleDescription(QStringLiteral("清除本次测评结果，回到登陆页，供下一位同学使用"));
    connect(logout, &QPushButton::clicked, this, &PersonalityPage::logoutRequested);
    // The general explanation until there is a result; then what the
    // student's own code means, with the general words below it.
    m_explanation = new FittedText(codeBox, QStringLiteral("标签13"), {11, 48, 472, 123},
                                   {defaultFont(), BLACK, Frame::None, Qt::AlignLeft | Qt::AlignVCenter, true},
                                   DEFAULT_FONT_PIXELS);
    m_explanation->setAccessibleName(QStringLiteral("霍兰德代码释义"));

    auto* jobsBox = makeGroupBox(page, QStringLiteral("分组框8"), {504, 7, 280, 173});
    makeLabel(jobsBox, QStringLiteral("标签15"), {5, 25, 152, 20}, QStringLiteral("霍兰德匹配职业："),
              {song16, BLUE, Frame::None, Qt::AlignLeft | Qt::AlignTop});
    m_occupations = new FittedText(jobsBox, QStringLiteral("职业"), {13, 48, 256, 112},
                                   {layoutFont(FACE_HEI, OCCUPATION_PIXELS, true), RED, Frame::None,
                                    Qt::AlignLeft | Qt::AlignVCenter, true},
                                   OCCUPATION_PIXELS);
    m_occupations->setAccessibleName(QStringLiteral("霍兰德匹配职业"));
    // The guide on purpose, by click or keyboard: free space right of the caption.
    auto* guide = makeButton(jobsBox, QStringLiteral("指南链接"), {166, 20, 104, 26},
                             QStringLiteral("职业规划指南"), linkFont());
    guide->setFlat(true);
    setTextColor(guide, BLUE);
    guide->setAccessibleDescription(QStringLiteral("在浏览器中打开程序自带的职业规划指南"));
    // The page is the connection's context, so the connection ends with the page.
    connect(guide, &QPushButton::clicked, this, [this] { openGuide(this); });

    auto* chartBox = makeGroupBox(page, QStringLiteral("分组框9"), {5, 179, 780, 315});
    m_chart = new BarChart(chartBox);
    m_chart->setObjectName(QStringLiteral("柱状"));
    m_chart->setGeometry(21, 7, 686, 275);
    makeLabel(chartBox, QStringLiteral("标签20"), {720, 46, 40, 232}, QStringLiteral("测试结果柱状图"),
              {layoutFont(FACE_KAI, 29, true), BLUE, Frame::None, Qt::AlignLeft | Qt::AlignVCenter, true});
    // The bar names and the button lie over the chart's lower edge.
    const QFont song14 = layoutFont(FACE_SONG, 14);
    // Each bar name takes its type's colour, the same colour BarChart::showScores gives that
    // type's bar.
    for (const TypeInfo& type : typeTable())
        makeLabel(chartBox, type.barLabelName, {type.barLabelLeft, 274, 72, 24}, type.barLabelText,
                  {song14, type.color});
    m_analysis = makeButton(chartBox, QStringLiteral("结果分析"), {680, 274, 88, 30},
                            QStringLiteral("结果分析"), layoutFont(FACE_HEI, 14, true));
    connect(m_analysis, &QPushButton::clicked, this, &PersonalityPage::analysisRequested);

    m_banner = new BannerLabel(page);
    m_banner->setObjectName(QStringLiteral("图片框7"));
    m_banner->setGeometry(5, 495, 776, 44);
    applyFrame(m_banner, Frame::Line);
    showPicture(m_banner, PICTURE_BANNER);
    clearResult();
}

void PersonalityPage::setBannerOpensOnHover(bool on)
{
    m_banner->setOpensOnHover(on);
}

// Sets code, occupations and chart but leaves the explanation as it was.
void PersonalityPage::showResult(const ResultRecord& record, const QString& occupations)
{
    m_code->setText(record.codeText());
    m_occupations->setText(occupations);
    showScores(record);
}

void PersonalityPage::showResult(const ResultRecord& record, const QList<CodeOccupations>& groups,
                                 const QString& dateLine)
{
    m_code->setText(record.codeText());
    QStringList lines;
    if (!dateLine.isEmpty())
        lines << dateLine;
    // The empty string puts a blank line between the student's own explanation and the general
    // words.
    lines << codeExplanation(record, groups) << QString() << assetText(QStringLiteral("codeexplanation"));
    // Cleared before setText, so explanation() reads the label from now on.
    m_generalPending = false;
    m_explanation->setText(lines.join(QStringLiteral("\r\n")));
    m_explanation->setFocusPolicy(Qt::TabFocus);
    // Lines broken only between names, narrow enough for the scrolling box too.
    const QLabel* label = m_occupations->label();
    // Lines are wrapped for the narrower scrolling width: the box less the scroll bar, the label's
    // margin on both sides and 8 px. They then still fit if FittedText falls back to scrolling.
    const int width = m_occupations->width() - m_occupations->verticalScrollBar()->sizeHint().width() -
                      2 * label->margin() - 8;
    m_occupations->setText(occupationText(groups, QFontMetrics(label->font()), width));
    showScores(record);
}

void PersonalityPage::showScores(const ResultRecord& record)
{
    m_chart->showScores(record.scores);
}

QString PersonalityPage::explanation() const
{
    // While pending the label is empty, so the text comes straight from the asset.
    return m_generalPending ? assetText(QStringLiteral("codeexplanation")) : m_explanation->text();
}

void PersonalityPage::showEvent(QShowEvent* event)
{
    // Set before showGeneralExplanation, which then loads the text instead of staying pending.
    m_shownOnce = true;
    if (m_generalPending)
        showGeneralExplanation();
    QWidget::showEvent(event);
}

void PersonalityPage::showGeneralExplanation()
{
    // Before the first show this leaves the label empty and marks the text pending; after it, the
    // text loads at once.
    m_generalPending = !m_shownOnce;
    m_explanation->setText(m_generalPending ? QString() : assetText(QStringLiteral("codeexplanation")));
}

void PersonalityPage::clearResult()
{
    // The constructor calls this, so a page not yet shown starts with an empty, pending
    // explanation.
    showGeneralExplanation();
    m_explanation->setFocusPolicy(Qt::NoFocus);
    m_code->setText(QString());
    m_occupations->setText(QString());
    m_chart->clear();
    // Replaces the spoken score list showScores left, since clear() leaves the chart's description
    // unchanged.
    m_chart->setAccessibleDescription(QStringLiteral("尚无测评结果"));
}

}  // namespace veldantis
