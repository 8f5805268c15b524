#pragma once

#include <QIcon>

namespace veldantis {

// The program's icon at its nine sizes. Each picture is read from its file
// when a size is asked for and dropped again: the window system copies each
// size once, and nothing else keeps them decoded. The pictures are the ones
// an icon holding all nine files would give.
QIcon programIcon();

}  // namespace veldantis
