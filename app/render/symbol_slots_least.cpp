// Least bodies of the symbol painters that are not drawn yet: each outlines
// the item's local box. A painter's own file replaces its line here.

#include "render/painter_consts.h"
#include "render/symbols.h"

#include <QPainter>
#include <QPen>

namespace orvu::render {

namespace {

void least_box(QPainter& p, double x0, double y0, double x1, double y1) {
  p.setPen(QPen(_SIL_LINE, 0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
}

}  // namespace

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

ORVU_LEAST_SYMBOL(_plan_plant)
ORVU_LEAST_SYMBOL(_plan_vase)
ORVU_LEAST_SYMBOL(_plan_rug_rect)
ORVU_LEAST_SYMBOL(_plan_rug_round)
ORVU_LEAST_SYMBOL(_plan_pillows)
ORVU_LEAST_SYMBOL(_plan_basket)
ORVU_LEAST_SYMBOL(_plan_mirror)
ORVU_LEAST_SYMBOL(_plan_screen)
ORVU_LEAST_SYMBOL(_plan_wallpanel)
ORVU_LEAST_SYMBOL(_plan_fireplace)
ORVU_LEAST_SYMBOL(_plan_tv)
ORVU_LEAST_SYMBOL(_plan_tvwall)
ORVU_LEAST_SYMBOL(_plan_tv_console)
ORVU_LEAST_SYMBOL(_plan_art)
ORVU_LEAST_SYMBOL(_plan_elec)
ORVU_LEAST_SYMBOL(_plan_fan)
ORVU_LEAST_SYMBOL(_plan_ac)
ORVU_LEAST_SYMBOL(_plan_cam)
ORVU_LEAST_SYMBOL(_plan_sofa_corner)
ORVU_LEAST_SYMBOL(_plan_pole)
ORVU_LEAST_SYMBOL(_plan_shower_corner)
ORVU_LEAST_SYMBOL(_plan_gas_hob)
ORVU_LEAST_SYMBOL(_plan_dishwasher)
ORVU_LEAST_SYMBOL(_plan_bench)
ORVU_LEAST_SYMBOL(_plan_study_desk)
ORVU_LEAST_SYMBOL(_plan_clothes_rack)
ORVU_LEAST_SYMBOL(_plan_tv_wall)
ORVU_LEAST_SYMBOL(_plan_kit_counter)
ORVU_LEAST_SYMBOL(_plan_kit_wallcab)
ORVU_LEAST_SYMBOL(_plan_dist_box)
ORVU_LEAST_SYMBOL(_plan_pipe)

#undef ORVU_LEAST_SYMBOL

// Least lamp marks: a ring, with a dot, a cross or a square to tell them apart.

namespace {

void lamp_ring(QPainter& p, double w, double d) {
  p.setPen(QPen(_SIL_LINE, 0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(0, 0), w / 2, d / 2);
}

}  // namespace

void _plan_lamp_round(QPainter& p, double, double, double, double, double w, double d, const QColor&,
                      const QColor&, const Value&, const models::FurnitureItem*) {
  lamp_ring(p, w, d);
}

void _plan_lamp_floor(QPainter& p, double, double, double, double, double w, double d, const QColor&,
                      const QColor&, const Value&, const models::FurnitureItem*) {
  lamp_ring(p, w, d);
  p.drawEllipse(QPointF(0, 0), w / 6, d / 6);
}

void _plan_chandelier(QPainter& p, double, double, double, double, double w, double d, const QColor&,
                      const QColor&, const Value&, const models::FurnitureItem*) {
  lamp_ring(p, w, d);
  p.drawLine(QPointF(-w / 2, 0), QPointF(w / 2, 0));
  p.drawLine(QPointF(0, -d / 2), QPointF(0, d / 2));
}

void _plan_lantern(QPainter& p, double x0, double y0, double x1, double y1, double w, double d, const QColor&,
                   const QColor&, const Value&, const models::FurnitureItem*) {
  least_box(p, x0, y0, x1, y1);
  p.drawEllipse(QPointF(0, 0), w / 4, d / 4);
}

}  // namespace orvu::render
