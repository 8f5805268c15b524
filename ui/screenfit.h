#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>

#include <optional>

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

// The environment for the program started again at a lower scale:
// QT_SCALE_FACTOR set to `factor`, the fitted `scale` noted (so that it starts
// again once at most) and the user's own QT_SCALE_FACTOR, or its absence,
// kept for the programs it starts in turn.
void setFittedScaleEnvironment(double factor, double scale);

// Whether this program is the one started again at a lower scale.
bool startedAtFittedScale();

// While it exists, the environment is as the user started the program as to
// the scale (QT_SCALE_FACTOR theirs, nothing of ours), so that a program
// started meanwhile, such as the browser, is drawn at the user's scale and
// not at the one lowered for our window; then ours again. Does nothing when
// the program was not started again.
class UserScaleEnvironment {
public:
    UserScaleEnvironment();
    ~UserScaleEnvironment();
    UserScaleEnvironment(const UserScaleEnvironment&) = delete;
    UserScaleEnvironment& operator=(const UserScaleEnvironment&) = delete;

private:
    bool m_swapped = false;
    QByteArray m_factor;
    QByteArray m_fitted;
    QByteArray m_user;
};

}  // namespace veldantis
