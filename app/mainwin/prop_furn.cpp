// The form of a placed item: name and category, the size rows that suit the
// item (generic, road or hole), rotation, the lamp, elevation and surface
// sections, and the closing buttons. Callbacks hold the item they were built
// for; every edit rebuilds the panel.

#include "data/floors.h"
#include "data/furniture.h"
#include "data/holes.h"
#include "data/lamps.h"
#include "data/plants.h"
#include "data/structure.h"
#include "data/tables_floor.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"

#include <QLabel>
#include <QSpinBox>

#include <cmath>
#include <numbers>
#include <optional>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
using prop::qs;

namespace {

Value opt_value(const std::optional<M::Num>& n) { return n ? n->to_value() : Value(); }

// The item's effective (w, d, h); the catalogue's default size when its record cannot give one.
D::Dims dims_or_default(const M::FurnitureItem& f) {
  try {
    return D::dims_of(f.key, opt_value(f.w), opt_value(f.d), opt_value(f.h));
  } catch (const std::exception&) {
    return {600.0, 600.0, 700.0};
  }
}

std::optional<M::Num>& size_field(M::FurnitureItem& f, const std::string& field) {
  return field == "w" ? f.w : field == "d" ? f.d : f.h;
}

// What the item form reads besides the fixed tables: the item itself (its
// callbacks hold it), its record (attributes compared strictly, as the form
// shows their text), its catalogue entry and sizes, its surface image and,
// for a beam, what lies below it.
struct FurnReading {
  const M::FurnitureItem* item = nullptr;
  M::FurnitureItem rec;
  D::Dims dims{};
  QString name, cat, image, below;

  friend bool operator==(const FurnReading& a, const FurnReading& b) {
    return a.item == b.item && a.rec == b.rec && a.rec.attrs == b.rec.attrs && a.dims == b.dims &&
           a.name == b.name && a.cat == b.cat && a.image == b.image && a.below == b.below;
  }
};

}  // namespace

void _PropertyPanel::_form_furn(const Sel& sel) {
  const Item f = cv()._find_furn(sel.uid);
  if (!f) {
    _form_none(project());
    return;
  }
  const auto read = [this, uid = sel.uid]() -> std::optional<FurnReading> {
    const Item it = cv()._find_furn(uid);
    if (!it) return std::nullopt;
    const D::RecordPtr rec = D::furniture(it->key);
    FurnReading r{it.get(), *it, dims_or_default(*it), qs(prop::text_of(get(*rec, "name"))),
                  qs(prop::text_of(get(*rec, "cat"))), {}, {}};
    if (D::has_surface(it->key)) r.image = prop::image_stamp(get(it->attrs, "tex"));
    if (D::is_beam(it->key)) r.below = _beam_below_note(*it);
    return r;
  };
  std::optional<FurnReading> was;
  try {
    was = read();
  } catch (const std::exception&) {  // a reading that fails keeps nothing
  }
  const D::RecordPtr fi = D::furniture(f->key);
  const D::Dims dims = dims_or_default(*f);
  _title(qs(prop::text_of(get(*fi, "name"))));
  _row(QStringLiteral("类别"), new QLabel(qs(prop::text_of(get(*fi, "cat")))));
  if (D::is_plant(f->key)) _row_planted(f);

  const bool hole = D::is_hole(f->key);
  if (hole) {
    _form_hole_dims(f, dims);
  } else if (D::is_road(f->key)) {
    _road_rows(f);
  } else {
    int i = 0;
    for (const auto& sf : D::FURN_SIZE_FIELDS()) {
      auto* sb = prop::spin(sf.lower, sf.upper, 50, QStringLiteral(" mm"),
                            prop::spin_int(dims[i++], sf.lower, sf.upper, sf.lower));
      const std::string field = sf.field;
      QObject::connect(sb, &QSpinBox::editingFinished, sb, _safe([this, f, field, sb] {
                         if (body && body->isAncestorOf(sb)) _set_furn_num(f, field, sb->value());
                       }));
      _row(QString::fromUtf8(sf.label), sb);
    }
  }

  // Its setter rebuilds the panel: typed angles apply when typing ends; arrows at once.
  const double r = std::isfinite(double(f->rot)) ? num::fmod_floor(std::trunc(double(f->rot)), 360.0) : 0.0;
  auto* rot = prop::spin(0, 359, 15, QStringLiteral("°"), prop::spin_int(r, 0, 359, 0));
  rot->setWrapping(true);
  QObject::connect(rot, &QSpinBox::valueChanged, rot, _safe1<int>([this, f](int v) { _set_furn_rot_deg(f, v % 360); }));
  _row(QStringLiteral("旋转"), rot);

  if (!hole) {
    if (D::is_lamp(f->key)) {
      _form_lamp(f);
    } else if (D::has_surface(f->key)) {
      if (!D::is_stair(f->key)) _form_furn_z(f, dims[2]);
      _form_furn_surface(f);
    }
  }
  _full(_btn(QStringLiteral("恢复默认尺寸"), [this, f] { _reset_furn_size(f); }));
  _full(_btn(QStringLiteral("旋转 90° (R)"), [this] { _rot_furn(); }));
  _full(_btn(QStringLiteral("删除 (Delete)"), [this] { cv().delete_selected(); }));
  _note(QStringLiteral("尺寸改动即时生效，可 Ctrl+Z 撤销。"));


  // A plant's rows read the holes around it, and a hole's form evens its
  // sizes as it is built: those are built anew every time.
  if (!D::is_plant(f->key) && !hole) _keep_while(sel, [read, was = std::move(was)] { return was && read() == was; });
}

// A straight road is laid along `w` with its width across in `d`: each row
// edits the size its label names. A curve is a square of ROAD_CURVE_BBOX road
// widths: its row shows the road width and stores that times the factor in
// both `w` and `d`, so the number shown and the stored size convert both ways.
void _PropertyPanel::_road_rows(const Item& f) {
  const bool curve = D::is_road_curve(f->key);
  const D::Dims dims = dims_or_default(*f);
  if (curve) {
    const double k = D::ROAD_CURVE_BBOX;
    auto* wb = prop::spin(300, 12000, 100, QStringLiteral(" mm"), prop::spin_int(dims[0] / k, 300, 12000, 300));
    wb->setToolTip(QStringLiteral("弯道按**路面宽度**输入：内部包围盒 = 路面宽度 × %1\n（与同宽的直路段接得上）")
                       .arg(qs(num::fixed(k, 1))));
    QObject::connect(wb, &QSpinBox::editingFinished, wb, _safe([this, f, wb, k] {
                       if (!(body && body->isAncestorOf(wb))) return;
                       const double v = wb->value() * k;
                       _set_furn_sizes(f, {{"w", v}, {"d", v}});
                     }));
    _row(QStringLiteral("路面宽度"), wb);
    const double rw = prop::safe_num([&] { return D::road_width(f); }, dims[0] / k);
    _row(QStringLiteral("弧长（90°弯）"), new QLabel(qs(num::fixed(rw * std::numbers::pi / 2, 0)) + QStringLiteral(" mm")));
  } else {
    auto* wb = prop::spin(300, 12000, 100, QStringLiteral(" mm"), prop::spin_int(dims[1], 300, 12000, 300));
    wb->setToolTip(QString());
    QObject::connect(wb, &QSpinBox::editingFinished, wb, _safe([this, f, wb] {
                       if (body && body->isAncestorOf(wb)) _set_furn_num(f, "d", wb->value());
                     }));
    _row(QStringLiteral("路面宽度"), wb);
    auto* lb = prop::spin(300, 20000, 100, QStringLiteral(" mm"), prop::spin_int(dims[0], 300, 20000, 300));
    QObject::connect(lb, &QSpinBox::editingFinished, lb, _safe([this, f, lb] {
                       if (body && body->isAncestorOf(lb)) _set_furn_num(f, "w", lb->value());
                     }));
    _row(QStringLiteral("路段长度"), lb);
  }
  auto* th = prop::spin(int(D::ROAD_THICK_MIN), int(D::ROAD_THICK_MAX), 10, QStringLiteral(" mm"),
                        prop::spin_int(prop::safe_num([&] { return D::road_thick(f); }, D::ROAD_THICK_DEF), int(D::ROAD_THICK_MIN), int(D::ROAD_THICK_MAX),
                                       int(D::ROAD_THICK_DEF), true));
  th->setToolTip(QStringLiteral("路面厚度（存 `attrs[\"thick\"]`）：默认 100mm，与「地基」同厚；\n"
                                "路面板顶面与地基顶面齐平，所以铺进院子时与院内地坪一个平面。"));
  QObject::connect(th, &QSpinBox::valueChanged, th, _safe1<int>([this, f](int v) { _set_road_thick(f, v); }));
  _row(QStringLiteral("路面厚度"), th);
  _note(curve ? QStringLiteral("弯道是 **90° 弧形路段**：两端都是径向正切，直接接同宽的直路段即可，不用再旋转对齐。\n"
                               "路径要拐弯：直路段 → 弯道 → 直路段（R 键旋转整体走向）。")
              : QStringLiteral("路面厚度默认 **100mm（与「地基」同厚）**：路面板**顶面与地基顶面齐平**，所以铺进院子时与院内地坪一个平面。\n"
                               "长度方向可连续拼接成任意长的路；转弯就逐段摆 + 旋转（R 键）。"));
}

// ---- setters

void _PropertyPanel::_set_furn_num(const Item& f, const std::string& field, double v) {
  _set_furn_sizes(f, {{field, v}});
}

void _PropertyPanel::_set_furn_sizes(const Item& f, const std::vector<std::pair<std::string, double>>& sizes) {
  const D::Dims def = D::default_dims(f->key);
  std::vector<std::pair<std::string, double>> todo;
  for (const auto& [field, v] : sizes) {
    const auto& cur = size_field(*f, field);
    const double was = cur ? double(*cur) : def[field == "w" ? 0 : field == "d" ? 1 : 2];
    if (std::fabs(was - v) < 0.5) continue;
    todo.emplace_back(field, v);
  }
  if (todo.empty()) return;
  auto& c = cv();
  _edit([&] {
    for (const auto& [field, v] : todo) {
      size_field(*f, field) = v;
      if (field == "h" && f->attrs.is_object() && f->attrs.contains("auto_h")) {
        Value at = f->attrs;
        at.erase("auto_h");
        f->attrs = at;
      }
    }
    c.fix_furn_out_of_walls(f);
  });
}

void _PropertyPanel::_set_furn_rot_deg(const Item& f, long long deg) {
  deg = ((deg % 360) + 360) % 360;
  const double stored = std::isfinite(double(f->rot)) ? double(f->rot) : 0.0;
  if (num::fmod_floor(stored, 360.0) == double(deg)) return;
  auto& c = cv();
  const auto peers = c._group_peers(f);
  if (peers.size() > 1) {
    const double delta = num::fmod_floor(double(deg) - std::trunc(stored), 360.0);
    c._rotate_group(peers, delta);
    win._on_changed();
    return;
  }
  _edit([&] {
    f->rot = deg;
    c.fix_furn_out_of_walls(f);
  });
}

void _PropertyPanel::_reset_furn_size(const Item& f) {
  auto& c = cv();
  _edit([&] {
    f->w.reset();
    f->d.reset();
    f->h.reset();
    c.fix_furn_out_of_walls(f);
  });
}

void _PropertyPanel::_set_road_thick(const Item& f, double v) {
  if (std::fabs(prop::safe_num([&] { return D::road_thick(f); }, D::ROAD_THICK_DEF) - v) < 0.5) return;
  Value at = f->attrs.is_object() ? f->attrs : Value::object();
  const double t = num::round_to(v, 1);
  _edit([&] {
    at["thick"] = t;
    f->attrs = at;
    f->h = t;
  });
}

}  // namespace orvu::mainwin
