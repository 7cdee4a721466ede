/*
 * Offers floor and wall finishes as tiles and writes the clicked one into the project. The surface
 * group decides the path: a floor finish goes to the selected room, a wall finish to the selected
 * wall or, without one, to the project's wall_mat. Changing the group reloads the categories and
 * refills the tiles, which also rewrites the target tip. The last key clicked in each group is
 * kept in _last, and _apply_all takes the floor key from there. The apply methods share one order:
 * _push, change the model, update the canvas, call _on_changed, then refresh tip and status.
 */
#include "mainwin/lib_texture.h"

#include "canvas/canvas.h"
#include "data/floors.h"
#include "data/styles.h"
#include "data/wall_finishes.h"
#include "mainwin/main_window.h"
#include "models/room.h"
#include "render/floors.h"
#include "walltex/walltex.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace M = orvu::models;
namespace R = orvu::render;

namespace {

// Compared with the text of the group box, so it must match the entry in TEX_GROUPS exactly.
const std::string FLOOR_GROUP = "地面";
const std::string WALL_GROUP = "墙面";

QString name_of(const Value& rec) { return rec_text(rec, "name"); }

}  // namespace

_TexturePanel::_TexturePanel(MainWindow& w) : _GridBase(w) {
  auto* row = new QHBoxLayout;
  row->setSpacing(4);
  row->addWidget(new QLabel(QStringLiteral("作用面")));
  grp = new QComboBox;
  for (const std::string& g : D::TEX_GROUPS()) grp->addItem(QString::fromStdString(g));
  // Connected after the groups are added, since the first addItem already changes the current
  // text, and _on_group needs tip and all_btn, which are created further down.
  connect(grp, &QComboBox::currentTextChanged, this,
          [this](const QString&) { lib_guard("texture", [this] { _on_group(); }); });
  row->addWidget(grp, 1);
  // Used in place of _add_cat because the box shares a row with the group box.
  _connect_cat();
  row->addWidget(cat, 1);
  _lay->addLayout(row);
  _add_grid();
  tip = new QLabel;
  tip->setWordWrap(true);
  tip->setTextFormat(Qt::PlainText);
  _lay->addWidget(tip);
  all_btn = new QPushButton(QStringLiteral("应用到全部房间"));
  connect(all_btn, &QPushButton::clicked, this, [this] { lib_guard("texture", [this] { _apply_all(); }); });
  _lay->addWidget(all_btn);
  // The first fill, made by hand because the signal for the initial group was not yet connected.
  _on_group();
  connect(&win.canvas(), &canvas::Canvas::selection_changed, this,
          [this](const auto&) { lib_guard("texture", [this] { _sync_tip(); }); });
  QTimer::singleShot(0, this, [this] { lib_guard("grid", [this] { _relayout(true); }); });
}

void _TexturePanel::_on_group() {
  const QString g = grp->currentText();
  // Keeps the category if the new group has one of the same name. The box stays silent, so the
  // _fill below is the only refill.
  _set_cats(D::tex_cats(g.toStdString()), cat->currentText());
  all_btn->setVisible(g.toStdString() == FLOOR_GROUP);
  _fill();
}

void _TexturePanel::_fill() {
  _clear_tiles();
  for (const auto& [key, rec] : D::tex_items(grp->currentText().toStdString(), cat->currentText().toStdString())) {
    if (!rec) continue;
    const QString name = name_of(*rec);
    // The tiles are not checkable: a click applies the finish at once and leaves no lasting pick.
    // The name doubles as the tip, which _add_tile then shows just once.
    _add_tile(key, rec, name, name, false, [this, key](QPainter& p, int w, int h) { _draw_item(p, key, w, h); },
              [this, key](QToolButton*) { _pick(key); });
  }
  _sync_tip();
  _relayout_now_and_later();
}

void _TexturePanel::_draw_item(QPainter& pnt, const std::string& key, int w, int h) {
  if (grp->currentText().toStdString() == FLOOR_GROUP) {
    // Fits a patch of 1800 by 1200 into the icon. At 84 by 56 both ratios are about 0.0467, so the
    // patch fills it completely, and 1.0 / s passes on the roughly 21.4 patch units that one pixel
    // covers.
    const double s = std::min(w / 1800.0, h / 1200.0);
    if (s > 0.0) {
      pnt.save();
      pnt.translate((w - 1800.0 * s) / 2.0, (h - 1200.0 * s) / 2.0);
      pnt.scale(s, s);
      R::paint_material(pnt, {{0, 0}, {1800, 0}, {1800, 1200}, {0, 1200}}, key, 1.0 / s);
      pnt.restore();
    }
  } else {
    std::string path;
    try {
      // If no texture can be produced, the exception leaves path empty and the icon is a plain
      // grey area. An image that fails to load draws nothing, and the frame below is added in
      // either case.
      path = walltex::texture_png(key);
    } catch (const std::exception&) {
      pnt.fillRect(QRect(0, 0, w, h), QColor(220, 218, 212));
    }
    if (!path.empty()) {
      const QPixmap pix(QString::fromStdString(path));
      if (!pix.isNull()) pnt.drawPixmap(QRect(0, 0, w, h), pix);
    }
  }
  pnt.setPen(QPen(QColor(0, 0, 0, 40), 0));
  pnt.setBrush(Qt::NoBrush);
  // The outline reaches one pixel past the given size, so w - 1 and h - 1 keep its right and
  // bottom edges inside the icon.
  pnt.drawRect(0, 0, w - 1, h - 1);
}

void _TexturePanel::_pick(const std::string& key) {
  const std::string g = grp->currentText().toStdString();
  // Stored before the target is checked, so a floor clicked with no room selected can still be
  // applied to every room with the button.
  _last[g] = key;
  if (g == FLOOR_GROUP) {
    const std::shared_ptr<M::Room> room = _target_room();
    if (!room) {
      _status(QStringLiteral("请先在画布中选中一个房间，再点地面贴图"));
      return;
    }
    _apply(*room, key);
  } else {
    _apply_wall(key);
  }
}

std::shared_ptr<M::Room> _TexturePanel::_target_room() {
  const auto& sel = win.canvas().selection;
  if (!sel || sel->kind != "room") return nullptr;
  const auto rooms = win.project.rooms();
  const int i = sel->index;
  // The selection holds an index into the room list, which may have become shorter, so it is
  // checked at both ends. The sign test comes first because a negative value would turn huge in
  // the cast.
  if (i >= 0 && static_cast<std::size_t>(i) < rooms.size()) return rooms[static_cast<std::size_t>(i)];
  return nullptr;
}

void _TexturePanel::_apply(M::Room& room, const std::string& key) {
  canvas::Canvas& cv = win.canvas();
  // Runs while the room still has its old finish; the model must not change before it.
  cv._push();
  M::RoomProps props;
  props.mat = Value(key);
  win.project.set_room_prop(room, props);
  cv.update();
  win._on_changed();
  _sync_tip();
  _status(QStringLiteral("地面贴图：") + QString::fromStdString(room.name) + QStringLiteral(" → ") +
          name_of(D::material(key)));
}

void _TexturePanel::_apply_wall(const std::string& key) {
  canvas::Canvas& cv = win.canvas();
  std::shared_ptr<M::Wall> wall;
  // The wall stays null if something else is selected or the uid is not found, and the finish then
  // goes to the whole house.
  if (cv.selection && cv.selection->kind == "wall") wall = cv._find_wall(cv.selection->uid);
  cv._push();
  const QString name = QString::fromStdString(D::tex_name(WALL_GROUP, key));
  QString msg;
  if (wall) {
    wall->mat = key;
    msg = QStringLiteral("墙面贴图：") + name + QStringLiteral("（仅选中墙）");
  } else {
    win.project.wall_mat = key;
    msg = QStringLiteral("墙面贴图：") + name + QStringLiteral("（全屋）");
  }
  cv.update();
  win._on_changed();
  _sync_tip();
  _status(msg);
}

// The fallback for _apply_all: the first floor material of the current category, or "wood_light"
// if the category is empty.
std::string _TexturePanel::cat_key() {
  const D::Listing items = D::materials_by_cat(cat->currentText().toStdString());
  return items.empty() ? std::string("wood_light") : items.front().first;
}

void _TexturePanel::_apply_all() {
  // The button is hidden for other groups, but a direct call must not write a wall key into the
  // rooms.
  if (grp->currentText().toStdString() != FLOOR_GROUP) return;
  const auto rooms = win.project.rooms();
  if (rooms.empty()) {
    _status(QStringLiteral("当前方案还没有识别到房间"));
    return;
  }
  const auto last = _last.find(FLOOR_GROUP);
  // The last clicked floor wins even if another category has been opened since.
  const std::string key = last != _last.end() && !last->second.empty() ? last->second : cat_key();
  canvas::Canvas& cv = win.canvas();
  // One _push covers the whole batch, before the first room changes.
  cv._push();
  M::RoomProps props;
  props.mat = Value(key);
  for (const auto& room : rooms)
    if (room) win.project.set_room_prop(*room, props);
  cv.update();
  win._on_changed();
  _sync_tip();
  _status(QStringLiteral("已将「") + name_of(D::material(key)) + QStringLiteral("」应用到全部房间"));
}

void _TexturePanel::_sync_tip() {
  ++tips;
  if (grp->currentText().toStdString() == FLOOR_GROUP) {
    const std::shared_ptr<M::Room> room = _target_room();
    if (!room) {
      tip->setText(QStringLiteral("当前目标：<未选中房间> —— 请在画布中先点选一个房间"));
      return;
    }
    // A room without a finish of its own shows the default floor of the project's style.
    const std::string cur =
        !room->mat.empty() ? room->mat : rec_text(D::style_of(win.project.style), "default_floor").toStdString();
    tip->setText(QStringLiteral("当前目标：") + QString::fromStdString(room->name) + QStringLiteral("（现为 ") +
                 name_of(D::material(cur)) + QStringLiteral("）"));
    return;
  }
  // Names the whole-house finish even while a selected wall has its own; an empty value means the
  // style decides.
  const std::string& wm = win.project.wall_mat;
  tip->setText(QStringLiteral("点选贴图：选中墙时只应用到该墙，否则应用到全屋。\n当前全屋：") +
               (wm.empty() ? QStringLiteral("跟随风格") : name_of(D::wallmat(wm))));
}

}  // namespace orvu::mainwin
