// The floor for start-up: a bare Qt window with a tab control, a chart view
// and one CJK face, 800 x 600. bench/startup.py starts it beside Veldantis.

#include <QApplication>
#include <QChartView>
#include <QFont>
#include <QLabel>
#include <QTabWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("AR PL UMing CN"), 9));

    QTabWidget window;
    window.setFixedSize(800, 600);
    window.setWindowTitle(QStringLiteral("参照窗口"));
    window.addTab(new QLabel(QStringLiteral("霍兰德职业兴趣测评")), QStringLiteral("用户登陆"));
    window.addTab(new QChartView, QStringLiteral("人格特征"));
    window.show();
    return QApplication::exec();
}
