#include "messagebox.h"

#include <QMessageBox>

namespace veldantis {

namespace {
MessageHandler& handlerSlot()
{
    static MessageHandler handler;
    return handler;
}
}  // namespace

void setMessageHandler(MessageHandler handler)
{
    handlerSlot() = std::move(handler);
}

void showMessage(const QString& text, const QString& title)
{
    if (const auto& handler = handlerSlot()) {
        handler(text, title);
        return;
    }
    // No parent: desktops that fold the title of attached dialogs into the
    // main window would otherwise hide it.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

}  // namespace veldantis
