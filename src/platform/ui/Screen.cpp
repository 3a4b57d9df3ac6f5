/*
 * Keeps one process-wide pixel ratio in a function-local static; a ratio that is not positive, or
 * NaN, becomes 1.
 */
#include "Screen.h"

namespace {

float& Ratio()
{
    static float ratio = 1.0f;
    return ratio;
}

} // namespace

float DisplayPixelRatio()
{
    return Ratio();
}

void SetDisplayPixelRatio(float ARatio)
{
    Ratio() = ARatio > 0 ? ARatio : 1.0f;
}
