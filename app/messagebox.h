#pragma once

#include <QString>

#include <functional>

namespace veldantis {

// Every notice of the program: a modal box with a text, a title and one OK
// button, no icon. Tests replace the box through setMessageHandler so that
// nothing ever blocks on a modal dialog.
void showMessage(const QString& text, const QString& title);

using MessageHandler = std::function<void(const QString& text, const QString& title)>;
// Installs `handler` in place of the real box; an empty handler restores it.
void setMessageHandler(MessageHandler handler);

}  // namespace veldantis
