// Selection records: made from hits, compared by identity, cleared, named.

#include "canvas/canvas.h"

namespace orvu::canvas {

namespace G = orvu::geom;

// Keeps just the fields that identify an element of its kind, so two records of the same element
// compare equal whatever else they carry. An unknown kind has no key.
std::optional<SelKey> Canvas::_sel_key(const std::optional<SelectionRef>& sel) {
  if (!sel) return std::nullopt;
  const std::string& kind = sel->kind;
  if (kind == "furniture" || kind == "free" || kind == "text" || kind == "dim" || kind == "wall")
    return SelKey{.kind = kind, .a = sel->uid};
  if (kind == "opening") return SelKey{.kind = kind, .a = sel->wall_uid, .b = sel->op_uid};
  if (kind == "room") return SelKey{.kind = kind, .index = sel->index};
  return std::nullopt;
}

std::optional<SelKey> Canvas::_sel_key(const Hit& hit) { return _sel_key(std::optional<SelectionRef>(hit.ref)); }

// Copies the identifying fields for the kind and leaves the others at their defaults.
SelectionRef Canvas::_sel_of(const Hit& hit) {
  const SelectionRef& h = hit.ref;
  if (h.kind == "opening") return SelectionRef{.kind = h.kind, .wall_uid = h.wall_uid, .op_uid = h.op_uid};
  if (h.kind == "room") return SelectionRef{.kind = h.kind, .index = h.index};
  return SelectionRef{.kind = h.kind, .uid = h.uid};
}

QString Canvas::_kind_name(const std::string& kind) {
  if (kind == "furniture") return QStringLiteral("构件");
  if (kind == "wall") return QStringLiteral("墙");
  if (kind == "opening") return QStringLiteral("洞口");
  if (kind == "free") return QStringLiteral("门窗标记");
  if (kind == "text") return QStringLiteral("文字");
  if (kind == "dim") return QStringLiteral("尺寸标注");
  if (kind == "room") return QStringLiteral("房间");
  return QString::fromStdString(kind);
}

// Returns true if there was something to clear. The selection is emptied before the signal goes
// out, so listeners already see none.
bool Canvas::_clear_selection(const QString& msg) {
  if (!selection) return false;
  selection.reset();
  _cycle_on_click = false;
  Q_EMIT selection_changed(std::nullopt);
  if (!msg.isEmpty()) _status(msg);
  update();
  return true;
}

// Looks through all hits at the point, so a selected element lying beneath others still counts.
bool Canvas::_grab_selected_at(const G::Point& p) {
  const auto key = _sel_key(selection);
  // Without this return, a hit of unknown kind would match an empty selection, since two empty
  // optionals compare equal.
  if (!key) return false;
  for (const auto& h : _hits_all(p))
    if (_sel_key(h) == key) return true;
  return false;
}

}  // namespace orvu::canvas
