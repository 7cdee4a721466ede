/*
 * Steps the selection through the items stacked under one point, on an armed click release.
 */
#include "canvas/canvas.h"

namespace orvu::canvas {

bool Canvas::_cycle_pick(const QPointF& pos) {
  if (!_cycle_on_click) return false;
  // Armed for one release only, whatever happens below.
  _cycle_on_click = false;
  // Moving out of an optional leaves it engaged, so the reset below is needed.
  const std::optional<SelKey> origin = std::move(_cycle_from);
  _cycle_from.reset();

  const std::vector<Hit> cands = _hits_all(s2w(pos));
  if (!origin || cands.size() < 2) return false;
  size_t at = cands.size();
  for (size_t i = 0; i < cands.size(); ++i)
    if (_sel_key(cands[i]) == origin) {
      at = i;
      break;
    }
  if (at == cands.size()) return false;
  // At the last hit the modulo wraps to the first: index 2 of 3 gives 0.
  const Hit& hit = cands[(at + 1) % cands.size()];

  _dbl_fit_at = pos;
  selection = _sel_of(hit);
  Q_EMIT selection_changed(selection);
  update();
  _status(QStringLiteral("点选循环：已改选这一处底下的%1（同一点再点继续切换，点别处恢复正常）")
              .arg(_kind_name(hit.ref.kind)));
  return true;
}

}  // namespace orvu::canvas
