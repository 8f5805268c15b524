#include "screenfit.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace veldantis {

namespace {

constexpr double SCALE_STEP = 0.05;
constexpr double SMALLEST_SCALE = 1.0;

constexpr char SCALE_FACTOR_VARIABLE[] = "QT_SCALE_FACTOR";
// Set for the program started again at a lower scale: the scale it fits at,
// and the user's own QT_SCALE_FACTOR (empty when there was none).
constexpr char FITTED_SCALE_VARIABLE[] = "VELDANTIS_FITTED_SCALE";
constexpr char USER_SCALE_FACTOR_VARIABLE[] = "VELDANTIS_USER_SCALE_FACTOR";

void setOrUnset(const char* name, const QByteArray& value)
{
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value);
}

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

void setFittedScaleEnvironment(double factor, double scale)
{
    if (!startedAtFittedScale())
        qputenv(USER_SCALE_FACTOR_VARIABLE, qgetenv(SCALE_FACTOR_VARIABLE));
    qputenv(SCALE_FACTOR_VARIABLE, QByteArray::number(factor, 'g', 6));
    qputenv(FITTED_SCALE_VARIABLE, QByteArray::number(scale, 'g', 6));
}

bool startedAtFittedScale()
{
    return qEnvironmentVariableIsSet(FITTED_SCALE_VARIABLE);
}

UserScaleEnvironment::UserScaleEnvironment()
{
    if (!startedAtFittedScale())
        return;
    m_swapped = true;
    m_factor = qgetenv(SCALE_FACTOR_VARIABLE);
    m_fitted = qgetenv(FITTED_SCALE_VARIABLE);
    m_user = qgetenv(USER_SCALE_FACTOR_VARIABLE);
    setOrUnset(SCALE_FACTOR_VARIABLE, m_user);
    qunsetenv(FITTED_SCALE_VARIABLE);
    qunsetenv(USER_SCALE_FACTOR_VARIABLE);
}

UserScaleEnvironment::~UserScaleEnvironment()
{
    if (!m_swapped)
        return;
    setOrUnset(SCALE_FACTOR_VARIABLE, m_factor);
    qputenv(FITTED_SCALE_VARIABLE, m_fitted);
    qputenv(USER_SCALE_FACTOR_VARIABLE, m_user);
}

}  // namespace veldantis
