// Least bodies of the symbol painters that are not drawn yet: each outlines
// the item's local box. A painter's own file replaces its line here.

#include "render/painter_consts.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPen>

namespace orvu::render {

namespace {

// Gives every painter named below the same simple body: an outline of the box from corner x0, y0
// to corner x1, y1, one pixel wide at any zoom and with no fill. The pen and brush stay changed on
// the painter afterwards.
void least_box(QPainter& p, double x0, double y0, double x1, double y1) {
  p.setPen(QPen(_SIL_LINE, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
}

}  // namespace

// Expands to a whole function with the common painter signature, so the uses below take no
// semicolon. Parameters the box does not need are left unnamed, which avoids unused warnings. A
// change to that signature has to be made here too.
#define ORVU_LEAST_SYMBOL(name)                                                                          \
  void name(QPainter& p, double x0, double y0, double x1, double y1, double, double, const QColor&,      \
            const QColor&, const Value&, const models::FurnitureItem*) {                                 \
    least_box(p, x0, y0, x1, y1);                                                                        \
  }

ORVU_LEAST_SYMBOL(_top_door)
ORVU_LEAST_SYMBOL(_top_door_dbl)
ORVU_LEAST_SYMBOL(_top_door_slide)
ORVU_LEAST_SYMBOL(_top_window)
ORVU_LEAST_SYMBOL(_top_window_slide)
ORVU_LEAST_SYMBOL(_top_window_louver)
ORVU_LEAST_SYMBOL(_top_opening)
ORVU_LEAST_SYMBOL(_top_opening_arch)
ORVU_LEAST_SYMBOL(_top_model)
ORVU_LEAST_SYMBOL(_top_pillar)
ORVU_LEAST_SYMBOL(_top_beam)
ORVU_LEAST_SYMBOL(_top_pillar_round)
ORVU_LEAST_SYMBOL(_top_pillar_oct)
ORVU_LEAST_SYMBOL(_top_pillar_deco)
ORVU_LEAST_SYMBOL(_top_stair)
ORVU_LEAST_SYMBOL(_top_stair_l)
ORVU_LEAST_SYMBOL(_top_stair_u)
ORVU_LEAST_SYMBOL(_top_stair_spiral)
ORVU_LEAST_SYMBOL(_top_stair_curve)
ORVU_LEAST_SYMBOL(_top_steps)
ORVU_LEAST_SYMBOL(_top_smoke_duct)
ORVU_LEAST_SYMBOL(_top_floor_hole)
ORVU_LEAST_SYMBOL(_top_pipe_cover)
ORVU_LEAST_SYMBOL(_top_bay_seat)

#undef ORVU_LEAST_SYMBOL

}  // namespace orvu::render
