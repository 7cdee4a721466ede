/*
 * Lists the storey's rooms and turns a click into a canvas selection. A refresh first reduces the
 * project's rooms to plain source records, then takes the cheapest way that still gives the right
 * list: nothing but deselecting when the records match the last ones, rewriting changed items when
 * the row count is the same, or a full refill. Each item carries its room's index, which the click
 * handler reads back to select the room, fill the property form and bring that page forward.
 */
#include "mainwin/room_panel.h"

#include "base/num.h"
#include "canvas/canvas.h"
#include "data/floors.h"
#include "data/rooms_kinds.h"
#include "data/styles.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/lib_grid.h"
#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "models/room.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>
#include <map>
#include <vector>

namespace orvu::mainwin {

namespace D = orvu::data;

namespace {

// The (r, g, b) of a floor finish record's `base`, clamped; grey when it has none.
QColor base_colour(const Value& rec) {
  const Value& b = get(rec, "base");
  if (!b.is_array() || b.size() < 3) return QColor(200, 200, 200);
  int c[3];
  for (int i = 0; i < 3; ++i) {
    const double v = num::float_or(b[static_cast<std::size_t>(i)], 0.0);
    // The finite test comes before the cast because converting NaN to int is undefined. Finite
    // values are clamped, then truncated: 300 gives 255, -4 gives 0 and 127.9 gives 127.
    c[i] = std::isfinite(v) ? static_cast<int>(std::clamp(v, 0.0, 255.0)) : 0;
  }
  return QColor(c[0], c[1], c[2]);
}

}  // namespace

_RoomPanel::_RoomPanel(MainWindow& w) : win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);
  auto* head = new QLabel(QStringLiteral("自动识别的房间（点击选中后到「参数修改」页改名/改材质）："));
  // The side panel is narrow on a laptop: the heading wraps instead of being cut.
  head->setWordWrap(true);
  lay->addWidget(head);
  room_list = new QListWidget;
  // Both this click and the button below run inside a named canvas command, so the work goes
  // through the canvas rather than straight from the slot.
  connect(room_list, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* it) { win.canvas().command(QStringLiteral("选中房间"), [&] { _room_clicked(it); }); });
  lay->addWidget(room_list, 1);
  btn_zone = new QPushButton(QStringLiteral("功能区分析…"));
  btn_zone->setToolTip(
      QStringLiteral("按**整张户型图**重新划分功能区：净面积 / 长宽比、门窗在墙哪一侧\n"
                     "（一侧户外 = 外门/外窗，两侧都是房间 = 内门）、房间之间的连通与入户位置、\n"
                     "外窗朝向（图纸上方为北）→ 给出客厅/餐厅/卧室/厨卫/阳台/玄关/走道等。\n"
                     "先看分析报告，点「按此划分功能区」才覆盖房间名称与用途。"));
  connect(btn_zone, &QPushButton::clicked, this,
          [this] { win.canvas().command(QStringLiteral("功能区分析"), [this] { win._zone_analyze(); }); });
  lay->addWidget(btn_zone);
}

void _RoomPanel::refresh_rooms() {
  // Holds back the list's signals until return, on every path, so rewriting or clearing rows
  // cannot reach slots as if the user had acted.
  const QSignalBlocker block(room_list);
  const QString style_floor = rec_text(D::style_of(win.project.style), "default_floor");
  const std::string style_key = style_floor.toStdString();
  std::vector<Source> made;
  std::map<std::string, QColor> colours;
  int i = 0;
  for (const auto& room : win.project.rooms()) {
    // Counted before the null test, so a skipped room still uses up its number: with the second of
    // three rooms null, the rows carry 0 and 2. The index thus stays a position in the project's
    // rooms, not a row number.
    const int index = i++;
    if (!room) continue;
    // The yard test wins when both hold.
    const int mark = D::is_yard_room(*room) ? 1 : D::is_solid_room(*room) ? 2 : 0;
    // A NaN would also defeat the comparison with the last records, since it never equals itself.
    const double area = std::isfinite(room->area) ? room->area : 0.0;
    // A room without its own material takes the style's default floor. The map looks each key up
    // once per refresh, however many rooms share it.
    const std::string& key = !room->mat.empty() ? room->mat : style_key;
    auto c = colours.find(key);
    if (c == colours.end()) c = colours.emplace(key, base_colour(D::material(key))).first;
    made.push_back({room->name, area, mark, c->second.rgba(), index});
  }
  // Compares pointers only and never follows the stored ones, so an item that has since been
  // deleted or replaced is noticed without touching freed memory.
  const bool ours = room_list->count() == int(_items.size()) && _shown.size() == _items.size() && [&] {
    for (int r = 0; r < room_list->count(); ++r)
      if (room_list->item(r) != _items[std::size_t(r)]) return false;
    return true;
  }();
  // Equal records would give equal rows, so only the current row and the selection need clearing.
  if (ours && made == _made_from) {
    room_list->setCurrentItem(nullptr);
    room_list->clearSelection();
    return;
  }
  std::vector<Row> rows;
  rows.reserve(made.size());
  for (const Source& m : made) {
    const QString suffix = m.mark == 1   ? QStringLiteral("  ·  院内")
                           : m.mark == 2 ? QStringLiteral("  ·  地基")
                                         : QString();
    rows.push_back({QStringLiteral("  ") + QString::fromStdString(m.name) + QStringLiteral("   ·  ") +
                        QString::fromStdString(num::fixed(m.area, 1)) + QStringLiteral(" ㎡") + suffix,
                    m.index, QColor::fromRgba(m.swatch)});
  }
  _made_from = std::move(made);
  // As many rows as before: the items stay and only what differs is written
  // (the press and the release of a drag ask again and again), the list left
  // as refilling it leaves it: no current row, nothing selected, the scroll
  // where it was.
  std::map<QRgb, QIcon> swatches;
  // Paints one icon per distinct colour in a refresh; rows with the same swatch share it.
  const auto icon = [&](const QColor& c) {
    auto sw = swatches.find(c.rgba());
    if (sw == swatches.end())
      sw = swatches.emplace(c.rgba(), QIcon(_mk_pix(20, 20, [&](QPainter& p, int w, int h) { p.fillRect(0, 0, w, h, c); })))
               .first;
    return sw->second;
  };
  if (room_list->count() == int(rows.size())) {
    // The items as this panel wrote them last: their texts need not be read back.
    const bool known = ours;
    for (int r = 0; r < room_list->count(); ++r) {
      QListWidgetItem* it = room_list->item(r);
      // When the items are not the ones last written, the cached rows say nothing about them, so
      // each value is read from the item itself.
      const Row* was = known ? &_shown[std::size_t(r)] : nullptr;
      if (was ? was->text != rows[r].text : it->text() != rows[r].text) it->setText(rows[r].text);
      if (was ? was->index != rows[r].index : it->data(Qt::UserRole) != QVariant(rows[r].index))
        it->setData(Qt::UserRole, rows[r].index);
      if (was ? was->swatch != rows[r].swatch : it->data(SWATCH_ROLE) != QVariant(rows[r].swatch)) {
        it->setData(SWATCH_ROLE, rows[r].swatch);
        it->setIcon(icon(rows[r].swatch));
      }
    }
    // Adopts the items now in the list, so that the next refresh can trust the cache again.
    if (!known) {
      _items.clear();
      for (int r = 0; r < room_list->count(); ++r) _items.push_back(room_list->item(r));
    }
    _shown = std::move(rows);
    room_list->setCurrentItem(nullptr);
    room_list->clearSelection();
    return;
  }
  // Clearing deletes the items, so the stored pointers must be dropped with them before the new
  // ones are recorded in row order.
  room_list->clear();
  _items.clear();
  for (const Row& row : rows) {
    auto* it = new QListWidgetItem(row.text);
    it->setData(Qt::UserRole, row.index);
    it->setData(SWATCH_ROLE, row.swatch);
    it->setIcon(icon(row.swatch));
    room_list->addItem(it);
    _items.push_back(it);
  }
  _shown = std::move(rows);
}

void _RoomPanel::_room_clicked(QListWidgetItem* item) {
  if (!item) return;
  canvas::Canvas& cv = win.canvas();
  // Set before the form is refreshed, because the form is filled from this same selection; the
  // page is shown last, already filled.
  cv.selection = canvas::SelectionRef{.kind = "room", .index = item->data(Qt::UserRole).toInt()};
  cv.update();
  win.panel_prop->refresh(cv.selection);
  win.right->setCurrentWidget(win.panel_prop);
}

}  // namespace orvu::mainwin
