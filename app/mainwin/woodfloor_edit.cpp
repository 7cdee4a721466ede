/*
 * Turns one form value into a partial RoomProps, writes it to the room and, where members are
 * already built, plans them again inside the same panel edit. Switching the floor off removes the
 * members in that edit too. The explicit build takes another path: it pushes on the canvas,
 * builds, regenerates, tells the window, and only then reads the result for the status bar.
 */
#include "mainwin/woodfloor_edit.h"

#include "base/num.h"
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "models/room.h"
#include "woodfloor/woodfloor.h"

#include <QStatusBar>

namespace M = orvu::models;
namespace WLF = orvu::woodfloor;

namespace orvu::mainwin::wf_edit {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// One undo step through the panel's edit cycle: the setting, and the members
// planned anew from it when the room has some.
void store(MainWindow& win, const RoomPtr& room, M::RoomProps props) {
  // The setting is written first, since build_room plans from what the room holds. A room with no
  // members only has its setting stored; nothing is built for it here.
  win.panel_prop->_edit([&] {
    win.project.set_room_prop(*room, props);
    if (WLF::built_count(win.project, *room) > 0) WLF::build_room(win.project, *room);
  });
}

}  // namespace

void _set_room_wf_on(MainWindow& win, const RoomPtr& room, const Value& v) {
  const bool on = truthy(v);
  // Filled inside the edit and read after it. Switching on only stores the flag, so n stays 0 and
  // no message appears.
  int n = 0;
  win.panel_prop->_edit([&] {
    win.project.set_room_prop(*room, M::RoomProps{.wf_on = Value(on)});
    if (!on) n = WLF::remove_room_items(win.project, *room);
  });
  if (n > 0)
    win.statusBar()->showMessage(
        QStringLiteral("已拆掉「%1」的木楼构件 %2 件（Ctrl+Z 可退回）").arg(q(room->name)).arg(n), 6000);
}

void _set_room_wf_kind(MainWindow& win, const RoomPtr& room, const Value& kind) {
  store(win, room, M::RoomProps{.wf_kind = kind});
}

void _set_room_wf_h(MainWindow& win, const RoomPtr& room, const Value& v) {
  store(win, room, M::RoomProps{.wf_h = v});
}

void _set_room_wf_pitch(MainWindow& win, const RoomPtr& room, const Value& v) {
  store(win, room, M::RoomProps{.wf_pitch = v});
}

void _set_room_wf_opt(MainWindow& win, const RoomPtr& room, const std::string& key, const Value& v) {
  // Only the changed key goes in, so set_room_prop receives a partial wf_opt.
  Value opt = Value::object();
  opt[key] = v;
  store(win, room, M::RoomProps{.wf_opt = opt});
}

// The pointer is taken by value, so this call keeps the room alive while the change handling runs
// and its name can still be read afterwards.
void _build_woodfloor(MainWindow& win, RoomPtr room) {
  auto& cv = win.canvas();
  if (!room) {
    const auto& sel = cv.selection;
    const auto rooms = win.project.rooms();
    // An index outside the current room list leaves room null and ends in the hint below.
    if (sel && sel->kind == "room" && sel->index >= 0 && std::size_t(sel->index) < rooms.size())
      room = rooms[std::size_t(sel->index)];
  }
  if (!room) {
    win.statusBar()->showMessage(QStringLiteral("先选中一个房间再建造木楼"), 6000);
    return;
  }
  // The push must come before build_room alters the project, so that undo returns to the state
  // before the build.
  cv._push();
  const std::optional<Value> res = WLF::build_room(win.project, *room);
  cv._regenerate();
  win._on_changed();
  const QString name = room->name.empty() ? QStringLiteral("房间") : q(room->name);
  if (!res) {
    win.statusBar()->showMessage(QStringLiteral("「%1」还不是有效房间（先画墙圈出范围）").arg(name), 6000);
    return;
  }
  const Value& r = *res;
  // Two kinds of failure are told apart: no result at all means the room is not valid, while a
  // result with a "refused" string carries its own reason, shown after the name.
  if (const Value& why = get(r, "refused"); why.is_string()) {
    win.statusBar()->showMessage(QStringLiteral("「%1」%2").arg(name, q(why.get<std::string>())), 9000);
    return;
  }
  auto whole = [](const Value& v) { return QString::number(num::int_or(v, 0)); };
  // Divides before formatting: a joist_len of 12500 with div 1000 and n 2 reads 12.50.
  auto fixed = [](const Value& v, double div, int n) { return q(num::fixed(num::float_or(v, 0.0) / div, n)); };
  // One arg call replaces all seven markers in a single pass, so a room name that itself contains
  // %2 stays as typed.
  win.statusBar()->showMessage(
      QStringLiteral("已建「%1」木楼：搁栅 %2 根（%3，中距 %4，下料合计 %5 m）+ 木板 %6 块，楼高 %7 —— "
                     "构件只按本房间净范围（不出墙）；改墙位/参数后再点一次即重建（Ctrl+Z 可退回）")
          .arg(name, whole(get(r, "joists")),
               get(r, "kind") == "log" ? QStringLiteral("圆木") : QStringLiteral("方木"), fixed(get(r, "pitch"), 1, 0),
               fixed(get(r, "joist_len"), 1000.0, 2), whole(get(r, "decks")), fixed(get(r, "z"), 1, 0)),
      9000);
}

}  // namespace orvu::mainwin::wf_edit
