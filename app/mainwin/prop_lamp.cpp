// The lamp section of the item form: figures, mount, install height and the switch.

#include "data/lamps.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"

#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
using prop::qs;

// Values set on the item win over its catalogue record. Without a record an empty object stands
// in, and the figures show as "-".
void _PropertyPanel::_form_lamp(const Item& f) {
  const D::RecordPtr rec = D::lamp(f->key);
  const Value lr = rec ? *rec : Value::object();
  const auto fig = [&lr](const char* k) {
    const Value& v = get(lr, k);
    return v.is_null() ? QStringLiteral("-") : qs(prop::text_of(v));
  };
  _row(QStringLiteral("功率 / 色温"), new QLabel(fig("watt") + QStringLiteral(" W · ") + fig("cct") +
                                                 QStringLiteral(" K · ") + fig("lum") + QStringLiteral(" lm")));

  // The item's own mount comes first, then the catalogue's, then "floor". The result also picks
  // the default height below.
  std::string mount = f->mount;
  if (mount.empty()) mount = prop::text_of(get(lr, "mount"));
  if (mount.empty()) mount = "floor";
  auto* mb = new QComboBox;
  for (const auto& [key, label] : {std::pair{"ceil", "吊顶（吸顶 / 吊装）"}, {"wall", "墙面（自动贴墙）"}, {"floor", "落地 / 台面"}})
    mb->addItem(QString::fromUtf8(label), QString::fromUtf8(key));
  const int mi = mb->findData(qs(mount));
  // A mount outside the three choices shows the first entry. This runs before the connect, so
  // building the form stores nothing.
  mb->setCurrentIndex(mi >= 0 ? mi : 0);
  QObject::connect(mb, &QComboBox::currentIndexChanged, mb, _safe1<int>([this, f, mb](int) {
                     _set_furn_lamp(f, Value{{"mount", mb->currentData().toString().toStdString()}});
                   }));
  _row(QStringLiteral("挂载方式"), mb);

  // A ceiling lamp's default is its drop, "hang"; the other mounts use "z". A height stored on the
  // item overrides either and stays as it is when the mount changes.
  const Value& dz = get(lr, mount == "ceil" ? "hang" : "z");
  const double def = truthy(dz) ? prop::num_or(dz, 0.0) : 0.0;
  const double shown_h = f->z ? double(*f->z) : def;
  const int shown_v = prop::spin_int(shown_h, -2000, 6000, 0);
  auto* zb = prop::spin(-2000, 6000, 50, QStringLiteral(" mm"), shown_v);
  zb->setToolTip(QStringLiteral("吊顶：灯顶面离吊顶完成面的下垂距离；墙面：出光中心离地高度；落地：灯底面离地高度"));
  // Leaving the box unchanged writes nothing: an explicit z would pin a
  // default that follows the mount.
  QObject::connect(zb, &QSpinBox::editingFinished, zb, _safe([this, f, zb, shown_v] {
                     if (!(body && body->isAncestorOf(zb)) || zb->value() == shown_v) return;
                     _set_furn_lamp(f, Value{{"z", double(zb->value())}});
                   }));
  _row(QStringLiteral("安装高度"), zb);
  // The null clears the stored height, so the default for the current mount applies again.
  _full(_btn(QStringLiteral("恢复默认高度"), [this, f] { _set_furn_lamp(f, Value{{"z", nullptr}}); }));

  auto* on = new WrapCheck(QStringLiteral("点亮（发光面自发光；关闭则只显示灯体）"));
  // Set before the connect; otherwise a lit lamp would trigger an edit while its form is being
  // built.
  on->setChecked(f->on);
  QObject::connect(on, &QCheckBox::toggled, on, _safe1<bool>([this, f](bool v) { _set_furn_lamp(f, Value{{"on", v}}); }));
  _row(QStringLiteral("开关"), on);
}

// `kw` holds just the fields to change: absent keys leave the item alone and unknown ones are
// ignored. A null z unsets the height, while a z that is not a number becomes 0. All keys of one
// call share a single _edit.
void _PropertyPanel::_set_furn_lamp(const Item& f, const Value& kw) {
  _edit([&] {
    for (const auto& [k, v] : kw.items()) {
      if (k == "mount") f->mount = prop::text_of(v);
      else if (k == "z") f->z = v.is_null() ? std::nullopt : std::optional<M::Num>(prop::num_or(v, 0.0));
      else if (k == "on") f->on = truthy(v);
    }
  });
}

}  // namespace orvu::mainwin
