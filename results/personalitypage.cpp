#include "personalitypage.h"

#include "banner.h"
#include "barchart.h"
#include "content.h"
#include "controls.h"
#include "fittedtext.h"
#include "resultrecord.h"
#include "typetable.h"
#include "typography.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace veldantis {

namespace {

constexpr int LEGIBLE_CODE_PIXELS = 12;
constexpr int OCCUPATION_PIXELS = 10;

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
    makeLabel(codeBox, QStringLiteral("标签13"), {11, 48, 472, 123},
              assetText(QStringLiteral("codeexplanation")),
              {defaultFont(), BLACK, Frame::None, Qt::AlignLeft | Qt::AlignVCenter, true});

    auto* jobsBox = makeGroupBox(page, QStringLiteral("分组框8"), {504, 7, 280, 173});
    makeLabel(jobsBox, QStringLiteral("标签15"), {5, 25, 152, 20}, QStringLiteral("霍兰德匹配职业："),
              {song16, BLUE, Frame::None, Qt::AlignLeft | Qt::AlignTop});
    m_occupations = new FittedText(jobsBox, QStringLiteral("职业"), {13, 48, 256, 112},
                                   {layoutFont(FACE_HEI, OCCUPATION_PIXELS, true), RED, Frame::None,
                                    Qt::AlignLeft | Qt::AlignVCenter, true},
                                   OCCUPATION_PIXELS);

    auto* chartBox = makeGroupBox(page, QStringLiteral("分组框9"), {5, 179, 780, 315});
    m_chart = new BarChart(chartBox);
    m_chart->setObjectName(QStringLiteral("柱状"));
    m_chart->setGeometry(21, 7, 686, 275);
    makeLabel(chartBox, QStringLiteral("标签20"), {720, 46, 40, 232}, QStringLiteral("测试结果柱状图"),
              {layoutFont(FACE_KAI, 29, true), BLUE, Frame::None, Qt::AlignLeft | Qt::AlignVCenter, true});
    // The bar names and the button lie over the chart's lower edge.
    const QFont song14 = layoutFont(FACE_SONG, 14);
    for (const TypeInfo& type : typeTable())
        makeLabel(chartBox, type.barLabelName, {type.barLabelLeft, 274, 72, 24}, type.barLabelText,
                  {song14, type.color});
    m_analysis = makeButton(chartBox, QStringLiteral("结果分析"), {680, 274, 88, 30},
                            QStringLiteral("结果分析"), layoutFont(FACE_HEI, 14, true));
    connect(m_analysis, &QPushButton::clicked, this, &PersonalityPage::analysisRequested);

    auto* banner = new BannerLabel(page);
    banner->setObjectName(QStringLiteral("图片框7"));
    banner->setGeometry(5, 495, 776, 44);
    applyFrame(banner, Frame::Line);
    showPicture(banner, PICTURE_BANNER);
}

void PersonalityPage::showResult(const ResultRecord& record, const QString& occupations)
{
    m_code->setText(record.codeText());
    m_occupations->setText(occupations);
    for (int bar = 0; bar < TYPE_COUNT; ++bar) {
        const TypeInfo& type = typeTable()[bar];
        m_chart->setCurrentBar(bar);
        m_chart->setCurrentColor(type.color);
        m_chart->setCurrentValue(double(record.scores[type.type]));
    }
}

void PersonalityPage::clearResult()
{
    m_code->setText(QString());
    m_occupations->setText(QString());
    m_chart->showPlaceholder();
}

}  // namespace veldantis
