// Surface look of building parts: a material from the furniture-material
// table, a pattern image with its repeat size, and copying that look to the
// other parts of the same key. The look lives in the item's `attrs` (`mat`,
// `tex`, `tex_tile`); a new map is stored on every change.

#include "furmat/furmat.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"
#include "pattern/pattern.h"
#include "prompts/prompts.h"

#include <QSpinBox>

namespace orvu::mainwin {

namespace M = orvu::models;
using prop::qs;

namespace {

// The keys that together make one look. _uniform_furn_surf clears these on a target before
// copying, so a key added here is carried along by the copy as well.
constexpr const char* LOOK_KEYS[] = {"mat", "tex", "tex_tile"};

// The stored value of a look key, absent ones as their empty value.
Value look_value(const Value& at, const std::string& key) {
  // An absent key and a stored empty value have to read alike, so that clearing something already
  // clear counts as no change in _set_furn_surf.
  const Value& v = get(at, key);
  if (!v.is_null()) return v;
  return key == "tex_tile" ? Value(0.0) : Value("");
}

// Two numbers are compared through num::equal, whatever number type each is stored as. Any other
// pair, a number against a text included, falls to the plain == of Value.
bool look_equal(const Value& a, const Value& b) {
  if (a.is_number() && b.is_number()) return num::equal(a, b);
  return a == b;
}

}  // namespace

void _PropertyPanel::_form_furn_surface(const Item& f) {
  const Value at = (f->attrs.is_object() && !f->attrs.empty()) ? f->attrs : Value::object();
  // The first entry carries an empty key. _set_furn_surf takes empty text as a removal, so
  // choosing it drops `mat` from the item.
  ComboItems mats{{QStringLiteral("默认（按款式）"), QString()}};
  for (const auto& [key, rec] : furmat::MATS().items()) mats.emplace_back(qs(prop::text_of(get(rec, "name"))), qs(key));
  _combo_row(QStringLiteral("表面材质"), mats, qs(prop::text_of(get(at, "mat"))),
             [this, f](const QVariant& d) { _set_furn_surf(f, Value{{"mat", d.toString().toStdString()}}); });

  const Value tex = get(at, "tex");
  auto* img = prop::image_row(
      tex,
      QStringLiteral("选一张图案图片（png/jpg/bmp/webp）贴到构件表面：\n每个面按自身尺寸铺开，圆柱侧面按弧面分段铺，不会横竖翻转"),
      QStringLiteral("取消表面贴图，回到「表面材质」决定的纯色外观"), _safe([this, f, tex] {
        const QString path = prompts::prompts().open_file(this, QStringLiteral("选择构件表面图案"), prop::start_dir(tex),
                                                          pattern::DLG_FILTER());
        // A cancelled dialog gives an empty path. Without this test a cancel would remove the
        // picture, because an empty `tex` is erased.
        if (!path.isEmpty()) _set_furn_surf(f, Value{{"tex", path.toStdString()}});
      }),
      _safe([this, f] { _set_furn_surf(f, Value{{"tex", ""}}); }));
  _row(QStringLiteral("表面贴图"), img);

  // A stored size that does not convert to a finite number shows as 0, and one out of range is
  // held to the box: 5000 shows as 4000. Showing it does not write the model.
  auto* tile = prop::spin(0, 4000, 50, QStringLiteral(" mm"),
                          prop::spin_int(prop::num_or(get(at, "tex_tile"), 0.0), 0, 4000, 0));
  tile->setToolTip(QStringLiteral("图案重复尺寸：0 = 整幅拉伸铺满每一面；大于 0 = 按该尺寸平铺（印花布 / 墙纸感）"));
  // Connected after spin() has set the value, so building the form triggers no edit.
  QObject::connect(tile, &QSpinBox::valueChanged, tile,
                   _safe1<int>([this, f](int v) { _set_furn_surf(f, Value{{"tex_tile", double(v)}}); }));
  _row(QStringLiteral("图案平铺"), tile);

  auto* all = _btn(QStringLiteral("外观应用到同类构件"), [this, f] { _uniform_furn_surf(f); });
  all->setMinimumHeight(26);
  all->setToolTip(QStringLiteral("把当前构件的表面材质与贴图复制到图中所有同款构件"));
  _full(all);
  _note(QStringLiteral("表面材质走程序化 PBR 贴图；表面贴图用你选的图片，两者同时设置时贴图优先。"));
}

// `changes` names just the keys to alter; the other attributes are carried over in the copy `at`.
void _PropertyPanel::_set_furn_surf(const Item& f, const Value& changes) {
  Value at = f->attrs.is_object() ? f->attrs : Value::object();
  bool same = true;
  for (const auto& [k, v] : changes.items())
    if (!look_equal(look_value(at, k), v.is_null() ? look_value(Value::object(), k) : v)) same = false;
  // Leaves before _edit when each named key already has its value, for example when the same
  // picture is picked again.
  if (same) return;
  for (const auto& [k, v] : changes.items()) {
    // Empty values are erased, not stored. With {"tex": "a.png", "tex_tile": 600}, a change of
    // tex_tile to 0 leaves {"tex": "a.png"}.
    const bool empty = v.is_null() || (v.is_string() && v.get<std::string>().empty()) ||
                       (k == "tex_tile" && v.is_number() && v.get<double>() == 0.0);
    if (empty) at.erase(k);
    else at[k] = v;
  }
  _edit([&] { f->attrs = at; });
}

void _PropertyPanel::_uniform_furn_surf(const Item& f) {
  const Value src = f->attrs.is_object() ? f->attrs : Value::object();
  Value look = Value::object();
  for (const char* k : LOOK_KEYS)
    if (src.contains(k) && truthy(src[k])) look[k] = src[k];
  int n = 0;
  _edit([&] {
    // The loop runs inside a single _edit, so the copies to the whole group are one edit.
    for (const auto& it : project().furnitures()) {
      if (it == f || it->key != f->key) continue;
      Value at = it->attrs.is_object() ? it->attrs : Value::object();
      // Clearing first makes the copy exact: a target with its own `tex` loses it when the source
      // has none, while attributes outside the look stay.
      for (const char* k : LOOK_KEYS) at.erase(k);
      for (const auto& [k, v] : look.items()) at[k] = v;
      it->attrs = at;
      ++n;
    }
  });
  // n counts the parts written, including those that already had this look; the source itself is
  // not counted.
  _status(QStringLiteral("外观已应用到 ") + QString::number(n) + QStringLiteral(" 个同款构件"));
}

}  // namespace orvu::mainwin
