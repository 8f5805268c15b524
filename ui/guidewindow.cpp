/*
 * Shows the guide at BANNER_ADDRESS in a dialog with a browser pane and one close button.
 * showFor() looks for the dialog among the owner window's direct children by object name, so
 * repeated calls reuse and re-centre it. Because the dialog deletes itself on close, the next call
 * builds a fresh one.
 */
#include "guidewindow.h"

#include "banner.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace veldantis {

namespace {
const QString OBJECT_NAME = QStringLiteral("职业规划指南窗口");
constexpr QSize GUIDE_SIZE{680, 500};  // inside the 800 x 600 main window
}  // namespace

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(OBJECT_NAME);
    setWindowTitle(QStringLiteral("职业规划指南"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(GUIDE_SIZE);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("指南内容"));
    m_browser->setAccessibleName(QStringLiteral("职业规划指南"));
    // Links inside the guide load in this pane; none are handed to the system.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    m_browser->setSource(QUrl(BANNER_ADDRESS));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("关闭"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser);
    layout->addWidget(buttons);
    m_browser->setFocus();
}

GuideWindow* GuideWindow::showFor(QWidget* owner)
{
    QWidget* window = owner ? owner->window() : nullptr;
    auto* guide = window ? window->findChild<GuideWindow*>(OBJECT_NAME, Qt::FindDirectChildrenOnly) : nullptr;
    if (!guide)
        guide = new GuideWindow(window);
    if (window)
        guide->move(window->geometry().center() - guide->rect().center());
    guide->show();
    guide->raise();
    guide->activateWindow();
    return guide;
}

}  // namespace veldantis
