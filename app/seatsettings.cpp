/*
 * Passes the parsed settings on to the main window, then, only when the settings carry problems,
 * shows one box that lists every problem, one per line, under a translated explanation.
 */
#include "seatsettings.h"

#include "configtext.h"
#include "mainwindow.h"
#include "messagebox.h"

namespace veldantis {

void applySettings(MainWindow& window, const Settings& settings)
{
    window.setResumeEnabled(settings.resume);
    window.setRosterMode(settings.roster);
    window.setBannerLink(settings.bannerLink);
    window.setIdleMinutes(settings.idleMinutes);
    if (settings.problems.isEmpty())
        return;
    // The body goes through ConfigText::tr, while the box title is fixed Chinese text.
    notify(ConfigText::tr("The configuration files have mistakes; the program uses the default "
                          "for each setting named here. Please tell the teacher or the "
                          "administrator (veldantis --check-config lists them):")
               + QStringLiteral("\n\n") + settings.problems.join(u'\n'),
           QStringLiteral("配置文件错误"));
}

}  // namespace veldantis
