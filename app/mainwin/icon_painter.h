#pragma once
// The vector icon painter: every icon of the window, drawn from a kind string
// on a 24 x 24 unit design grid in the light or the dark palette.

#include <QString>

class QPainter;

namespace orvu::mainwin {

// Paints icon `kind` (exact, case-sensitive) onto the square of side
// min(w, h) at the painter's origin. A kind that names no icon draws nothing.
// The painter's state is restored, except that antialiasing stays on.
void _draw_icon(QPainter& pnt, const QString& kind, int w, int h, bool dark = false);

}  // namespace orvu::mainwin
