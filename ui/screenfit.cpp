#include "screenfit.h"

#include <algorithm>
#include <cmath>

namespace veldantis {

namespace {

constexpr double SCALE_STEP = 0.05;
constexpr double SMALLEST_SCALE = 1.0;

}  // namespace

double fittingScale(QSize logicalExtent, QRect available, double deviceScale)
{
    if (logicalExtent.isEmpty() || available.isEmpty() || deviceScale <= SMALLEST_SCALE)
        return deviceScale;
    // The right and bottom edges of the free area, measured from the corner
    // the window's offset is measured from.
    const double right = available.x() + available.width();
    const double bottom = available.y() + available.height();
    const double fit = std::min(right / logicalExtent.width(), bottom / logicalExtent.height());
    if (deviceScale <= fit)
        return deviceScale;
    // A small tolerance keeps an exact fit (1080 / 600 = 1.8) from rounding a step down.
    const double stepped = std::floor(fit / SCALE_STEP + 1e-9) * SCALE_STEP;
    return std::max(SMALLEST_SCALE, stepped);
}

}  // namespace veldantis
