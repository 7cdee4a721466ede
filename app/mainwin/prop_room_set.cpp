// The room setters. A room's own choices go through the project's
// set_room_prop; each edit of the form, like the whole-house writes, is an
// undo step of its own.

#include "autogen/whole_house.h"
#include "data/ceilings.h"
#include "data/rooms_kinds.h"
#include "data/tables_floor.h"
#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "models/name_kind.h"
#include "models/project.h"
#include "models/room.h"
#include "prompts/prompts.h"
#include "zone/zone.h"

#include <QMessageBox>
#include <QPushButton>

#include <cmath>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
using prop::qs;

namespace {

std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// Floor finish that a solid or yard use brings with it; none for other uses.
std::optional<Value> use_finish(const std::string& use) {
  if (D::is_solid_type(Value(use))) return Value(D::SOLID_MAT);
  if (D::is_yard_type(Value(use))) return Value(D::YARD_MAT);
  return std::nullopt;
}

}  // namespace

QString _PropertyPanel::_net_h_text(const M::Room& room, std::optional<double> bh) {
  const double b = num::py_max(0.0, bh ? *bh : room.base_h);
  const double c = room.ceil_h;
  const double n = num::py_max(0.0, c - b);
  const auto f = [](double v, int d) { return qs(num::fixed(std::isfinite(v) ? v : 0.0, d)); };
  return f(n / 1000.0, 2) + QStringLiteral(" m（") + f(c, 0) + QStringLiteral(" － ") + f(b, 0) +
         QStringLiteral("）");
}

void _PropertyPanel::_set_room_text(const RoomPtr& room, const QString& text) {
  std::string t = text.trimmed().toStdString();
  if (t.empty()) t = room->name;
  // Typing the name the room shows makes it the user's own, unless it is already:
  // an automatic name may change with the next analysis, the user's never does.
  if (t == trimmed(room->name) && zone::user_named(get(project().room_data(), room->key))) return;
  const std::string kind = M::name_kind(Value(t));
  const std::string old_type = trimmed(room->room_type);
  const std::string old_name = room->name;
  const std::string key = room->key;
  M::RoomProps props{.name = Value(t)};
  if (!kind.empty()) props.type = Value(kind);
  _edit([&] {
    project().set_room_prop(*room, props);
    if (auto fin = use_finish(kind)) project().set_room_prop(*room, M::RoomProps{.mat = *fin});
  });
  _after_room_type(key, old_type, old_name);
}

void _PropertyPanel::_set_room_type(const RoomPtr& room, const QString& t_in) {
  const std::string t = t_in.toStdString();
  const std::string old_name = room->name;
  const std::string name = trimmed(old_name);
  const std::string old_type = trimmed(room->room_type);
  const bool follows = name.empty() || name == old_type || (!old_type.empty() && name.starts_with(old_type));
  const std::string key = room->key;
  M::RoomProps props{.type = Value(t)};
  if (follows) props.name = Value(t);
  _edit([&] {
    project().set_room_prop(*room, props);
    if (auto fin = use_finish(t)) project().set_room_prop(*room, M::RoomProps{.mat = *fin});
  });
  _after_room_type(key, old_type, old_name);
}

// The use is an undo step already; a re-layout is one more, so its undo
// brings the old furniture back and keeps the new use.
void _PropertyPanel::_after_room_type(const std::string& key, const std::string& old_type,
                                      const std::string& old_name) {
  if (_maybe_relayout(key, old_type, old_name)) win._reload_after_auto();
}

bool _PropertyPanel::_maybe_relayout(const std::string& key, const std::string& old_type,
                                     const std::string& old_name) {
  auto& p = project();
  RoomPtr room;
  for (const auto& r : p.rooms())
    if (r && r->key == key) {
      room = r;
      break;
    }
  if (!room || room->room_type.empty() || room->room_type == old_type) return false;
  if (!D::is_indoor_room(*room)) return false;
  const auto [n_auto, n_all] = fitout.stats ? fitout.stats(p, *room) : autogen::room_item_stats(p, *room);
  if (n_all == 0) return false;

  // Built here (not through a plain question) for the two roles and the
  // default button; plain text, since the room name is the user's. The room
  // is named as the user knew it: a name that follows the use has changed
  // with it already.
  QMessageBox box(
      QMessageBox::Question, QStringLiteral("家具跟着用途走"),
      QStringLiteral("「") + qs(old_name.empty() ? room->name : old_name) + QStringLiteral("」的用途改成了「") + qs(room->room_type) +
          QStringLiteral("」。\n") +
          (n_auto > 0 ? QStringLiteral("这间房里的家具是上次「一键装修」生成的，要不要按新用途重排？\n"
                                       "只重排这一间；自己另外摆的家具不动，整步可 Ctrl+Z 撤销。")
                      : QStringLiteral("这间房现有家具会先撤掉，再按新用途重摆（整步可 Ctrl+Z 撤销）。\n"
                                       "只重排这一间，别的房间不动。")),
      QMessageBox::NoButton, &win);
  box.setTextFormat(Qt::PlainText);
  QPushButton* yes = box.addButton(QStringLiteral("重排这间房"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("只改用途"), QMessageBox::NoRole);
  box.setDefaultButton(no);
  prompts::prompts().run_dialog(box);
  if (box.clickedButton() != yes) return false;

  cv()._push();
  const std::optional<std::string> style = p.style.empty() ? std::nullopt : std::optional(p.style);
  const auto [removed, added] = fitout.relayout
                                    ? fitout.relayout(p, key, style, n_auto == 0)
                                    : autogen::relayout_room(p, key, std::nullopt, style, n_auto == 0);
  _status(QStringLiteral("已按新用途重排「") + qs(room->name) + QStringLiteral("」：撤掉旧的 ") +
          QString::number(removed) + QStringLiteral(" 件、新摆 ") + QString::number(added) +
          QStringLiteral(" 件（Ctrl+Z 可撤销）"));
  return true;
}

void _PropertyPanel::_set_room_mat(const RoomPtr& room, const std::string& mat) {
  _edit([&] { project().set_room_prop(*room, M::RoomProps{.mat = Value(mat)}); });
}

void _PropertyPanel::_set_room_solid_h(const RoomPtr& room, double v) {
  _edit([&] { project().set_room_prop(*room, M::RoomProps{.solid_h = Value(v)}); });
}

void _PropertyPanel::_set_room_base_h(const RoomPtr& room, double v) {
  _edit([&] { project().set_room_prop(*room, M::RoomProps{.base_h = Value(v)}); });
}

void _PropertyPanel::_set_room_slab_h(const RoomPtr& room, double v) {
  _edit([&] { project().set_room_prop(*room, M::RoomProps{.slab_h = Value(v)}); });
}

void _PropertyPanel::_set_room_ceil(const RoomPtr& room, const std::string& key) {
  _edit([&] { project().set_room_prop(*room, M::RoomProps{.ceil = Value(key)}); });
}

void _PropertyPanel::_set_room_ceil_h(const RoomPtr& room, double v) {
  _edit([&] { project().set_room_prop(*room, M::RoomProps{.ceil_h = Value(v)}); });
}

void _PropertyPanel::_set_ceiling_all(const std::string& key) {
  _edit([&] { project().set_ceiling_all(key); });
  _status(QStringLiteral("全屋吊顶已设为：") + qs(D::ceil_name(key)));
}

}  // namespace orvu::mainwin
