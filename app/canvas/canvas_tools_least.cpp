// The drawing tools' services the core relies on, in their least form.

#include "canvas/canvas.h"

#include "geom/walls.h"
#include "models/project.h"

#include <QLineEdit>

#include <algorithm>

namespace orvu::canvas {

namespace G = orvu::geom;

bool Canvas::eventFilter(QObject* obj, QEvent* ev) { return QWidget::eventFilter(obj, ev); }

void Canvas::_close_dim_edit(QLineEdit* ed) {
  QLineEdit* e = ed ? ed : dim_edit.data();
  dim_edit.clear();
  _dim_edit_uid.reset();
  _dim_hover.reset();
  if (e) {
    e->hide();
    e->deleteLater();
    setFocus(Qt::OtherFocusReason);
  }
  update();
}

const WallSolids& Canvas::_wall_solids() {
  if (!_solid_cache) {
    WallSolids ws;
    ws.walls = project.walls();
    std::erase(ws.walls, nullptr);
    ws.solve = G::corner_solve(ws.walls);
    for (const auto& w : ws.walls) ws.solids[w->uid] = G::wall_solid(w, ws.solve);
    _solid_cache = std::move(ws);
  }
  return *_solid_cache;
}

void Canvas::set_poly_n(int n) {
  poly_n = n == 0 ? 0 : std::clamp(n, 3, 12);
  Q_EMIT shape_changed(poly_n);
  update();
}

int Canvas::_absorb_free_parts() { return 0; }

}  // namespace orvu::canvas
