#pragma once

#include <QRect>
#include <QSize>

namespace veldantis {

// The scale the window is drawn at so that all of it shows on the screen.
// `logicalExtent` is what the window covers from the screen's top-left corner
// (its offset plus its outer size) in unscaled pixels; `available` is the
// screen's area left by panels and docks, in device pixels, relative to the
// screen's top-left corner; `deviceScale` the screen's scale factor.
//
// Returns `deviceScale` where the window fits at it. Otherwise the largest
// scale, in steps of 0.05, at which it fits, though never below 1: an
// unscaled window is as small as the program draws itself.
double fittingScale(QSize logicalExtent, QRect available, double deviceScale);

}  // namespace veldantis
