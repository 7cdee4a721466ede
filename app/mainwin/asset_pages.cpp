/*
 * Fills the asset library pages and turns a click on a tile into a placement on the canvas. The
 * lamp, plant and user model pages supply categories, entries and a pick action to a shared grid
 * panel, while the furniture page builds its tiles itself. The category box is the state they
 * share: its current text decides which records are listed. A pick starts placement through the
 * main window or its canvas, and the model pages then show a hint in the status line. The user
 * page also asks where an imported model belongs before the window imports it.
 */
#include "mainwin/asset_pages.h"

#include "canvas/canvas.h"
#include "canvas/canvas_consts.h"
#include "data/categories.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/plants.h"
#include "data/tables_structure.h"
#include "data/user_index.h"
#include "mainwin/main_window.h"
#include "mainwin/thumbs.h"
#include "prompts/prompts.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace orvu::mainwin {

namespace D = orvu::data;

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }

}  // namespace

// ---- lamps

_LampPanel::_LampPanel(MainWindow& w) : _GridPanel(w) {
  // These calls stand here and not in the base constructor, where virtual calls would not yet
  // reach this class's categories() and entries(). The box is filled first because entries() reads
  // its current text. The plant and user pages follow the same order.
  fill_cats();
  _fill();
}

D::Texts _LampPanel::categories() { return D::LAMP_CATS(); }

D::Listing _LampPanel::entries() { return D::lamps_by_cat(cat->currentText().toStdString()); }

std::string _LampPanel::_item_model(const std::string& key) {
  const D::RecordPtr rec = D::lamp(key);
  // An unknown key, a built-in lamp and a path that is not a string all give an empty string,
  // which _pick passes on to the canvas as it is.
  if (!rec || truthy(get(*rec, "builtin"))) return {};
  const Value& path = get(*rec, "path");
  return path.is_string() ? path.get<std::string>() : std::string();
}

void _LampPanel::_pick(const std::string& key, QToolButton* btn) {
  _check_only(btn);
  win.canvas().place_furniture_mode(key, _item_model(key));
}

// ---- garden plants

_PlantPanel::_PlantPanel(MainWindow& w) : _GridPanel(w) {
  fill_cats();
  _fill();
}

D::Texts _PlantPanel::categories() { return {D::PLANT_CAT}; }

D::Listing _PlantPanel::entries() {
  const QString c = cat->currentText();
  // An empty category box falls back to the plant category, so the listing does not depend on the
  // box having been filled.
  return D::models_by_cat(c.isEmpty() ? std::string(D::PLANT_CAT) : c.toStdString());
}

void _PlantPanel::_draw_item(QPainter& pnt, const std::string&, const Value& fi, int w, int h) {
  _draw_model_legend(pnt, fi, w, h);
}

void _PlantPanel::_pick(const std::string& key, QToolButton* btn) {
  _check_only(btn);
  const D::RecordPtr fi = D::furniture(key);
  _place_model(win, key, *fi);
  _status(QStringLiteral("已选「") + rec_text(*fi, "name") + QStringLiteral("」，点地孔栽种（滚轮调大小，R 旋转，Esc 退出）"));
}

// ---- user models

_UserPanel::_UserPanel(MainWindow& w) : _GridPanel(w) {
  imp_btn = new QPushButton(QStringLiteral("导入模型…"));
  imp_btn->setToolTip(
      QStringLiteral("把 .obj / .glb / .gltf 模型导进「用户模型」页集中管理（可一次选多个）：\n"
                     "导入时选类目决定放置方式 —— 大门点围墙线放下、绿植栽地孔、\n"
                     "灯具按挂载方式定位、其余在房间内单击放置。\n"
                     "自动生成手绘平面图、后台渲 3D 缩略图，并记住该模型（下次启动仍在库里）。"));
  connect(imp_btn, &QPushButton::clicked, this, [this] { lib_guard("import", [this] { _import(); }); });
  // Index 0 puts the button above everything the base class has already laid out.
  _lay->insertWidget(0, imp_btn);
  fill_cats();
  _fill();
}

D::Texts _UserPanel::categories() {
  std::map<std::string, int> count;
  for (const auto& [key, rec] : D::user_models())
    if (rec) ++count[D::user_group(*rec)];
  std::vector<std::pair<std::string, int>> groups(count.begin(), count.end());  // by name already
  // Larger groups come first, and the stable sort keeps equal ones in the map's name order: counts
  // A 2, B 5, C 2 give B, A, C after the leading "全部" entry.
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  D::Texts out{"全部"};
  for (const auto& g : groups) out.push_back(g.first);
  return out;
}

D::Listing _UserPanel::entries() {
  const std::string g = cat->currentText().toStdString();
  D::Listing all = D::user_models();
  // "全部" is the entry categories() puts first, not a real group, so it must be caught before the
  // comparison below; the two literals have to stay the same.
  if (g == "全部") return all;
  D::Listing out;
  // The list is this call's own copy, so its entries can be moved out.
  for (auto& e : all)
    if (e.second && D::user_group(*e.second) == g) out.push_back(std::move(e));
  return out;
}

void _UserPanel::_draw_item(QPainter& pnt, const std::string&, const Value& fi, int w, int h) {
  _draw_model_legend(pnt, fi, w, h);
}

void _UserPanel::_pick(const std::string& key, QToolButton* btn) {
  _check_only(btn);
  const D::RecordPtr fi = D::furniture(key);
  _place_model(win, key, *fi);
  // The first test that holds decides the hint; furniture is what remains when the key is no gate,
  // plant or lamp.
  const QString hint = D::is_gate(key)    ? QStringLiteral("点围墙/院墙的墙线放下")
                       : D::is_plant(key) ? QStringLiteral("点地孔栽种")
                       : D::is_lamp(key)  ? QStringLiteral("按挂载方式自动定位，单击放置")
                                          : QStringLiteral("在房间内单击放置");
  _status(QStringLiteral("已选「") + rec_text(*fi, "name") + QStringLiteral("」，") + hint +
          QStringLiteral("（滚轮调大小，R 旋转，Esc 退出）"));
}

void _UserPanel::_import() {
  // Two questions lead to one call of the window's import, which gets either a lamp kind as first
  // argument or a library category as second, with the other left as nullopt. Only cancelling the
  // first question, or an empty answer to it, ends the loop without an import.
  auto& ask = prompts::prompts();
  const QStringList groups = {qs(D::MODEL_CAT), QStringLiteral("建筑模型"), qs(D::PLANT_CAT), qs(D::LAMP_CAT)};
  // A cancelled second question goes back to the first.
  for (;;) {
    const std::optional<QString> g =
        ask.get_item(this, QStringLiteral("导入模型"), QStringLiteral("归入分类（决定放置方式）："), groups, 0, false);
    if (!g || g->isEmpty()) return;
    if (*g == QStringLiteral("建筑模型")) {
      const auto c = ask.get_item(this, QStringLiteral("导入建筑模型"),
                                  QStringLiteral("归入建筑类目（大门 = 点围墙线放置；取消 = 返回上一级）："),
                                  {qs(D::GATE_CAT), qs(D::ARCH_PART_CAT)}, 0, false);
      if (c && !c->isEmpty()) return win._import_model(std::nullopt, *c);
    } else if (*g == qs(D::LAMP_CAT)) {
      QStringList kinds;
      for (const std::string& k : D::LAMP_CATS()) kinds << QString::fromStdString(k);
      const auto c = ask.get_item(this, QStringLiteral("导入灯具模型"),
                                  QStringLiteral("归入灯具分类（决定挂载方式；取消 = 返回上一级）："), kinds, 0, false);
      if (c && !c->isEmpty()) return win._import_model(*c, std::nullopt);
    } else if (*g == qs(D::PLANT_CAT)) {
      // Plants have no sub-categories to choose from, so the second question is skipped.
      return win._import_model(std::nullopt, qs(D::PLANT_CAT));
    } else {
      QStringList cats;
      for (const std::string& k : D::model_cats()) cats << QString::fromStdString(k);
      // With no categories known, the default one is offered, so the question has at least one
      // entry and the start index 0 is valid.
      if (cats.isEmpty()) cats << qs(D::MODEL_CAT);
      const auto c = ask.get_item(this, QStringLiteral("导入模型"), QStringLiteral("归入家居子分类（取消 = 返回上一级）："),
                                  cats, _neutral_cat(cats), false);
      if (c && !c->isEmpty()) return win._import_model(std::nullopt, *c);
    }
  }
}

int _UserPanel::_neutral_cat(const QStringList& cats) {
  for (int i = 0; i < cats.size(); ++i) {
    const std::string c = cats[i].toStdString();
    // The first category missing from the wall-snapping list wins: if entries 0 and 1 are in that
    // list and entry 2 is not, the result is 2.
    if (std::find(canvas::_WALL_SNAP_CATS.begin(), canvas::_WALL_SNAP_CATS.end(), c) == canvas::_WALL_SNAP_CATS.end())
      return i;
  }
  return 0;
}

// ---- furniture models

_ModelPanel::_ModelPanel(MainWindow& w) : _GridBase(w) {
  _add_cat();
  _add_grid();
  refresh();
}

void _ModelPanel::refresh(const QString& select) {
  ++refreshes;
  // The categories are read anew, since they may have changed; without an explicit choice the
  // current one is passed on as the one to select.
  _set_cats(D::model_cats(), !select.isEmpty() ? select : cat->currentText());
  _fill();
}

void _ModelPanel::_fill() {
  // Old tiles go first, or every refresh would append the new ones behind them.
  _clear_tiles();
  const QString c = cat->currentText();
  for (const auto& [key, rec] : D::models_by_cat(c.isEmpty() ? std::string(D::MODEL_CAT) : c.toStdString())) {
    if (!rec) continue;
    const Value& fi = *rec;
    const QString name = rec_text(fi, "name");
    const QString tip = name + u'\n' + whole_mm(get(fi, "w")) + u'×' + whole_mm(get(fi, "d")) + u'×' +
                        whole_mm(get(fi, "h")) + QStringLiteral(" mm\n") + rec_text(fi, "path");
    // Both callbacks can run long after this loop pass, so they copy the key and the record
    // pointer and dereference it only when called.
    _add_tile(key, rec, name, tip, false,
              [this, key, rec](QPainter& p, int w, int h) { _draw_item(p, key, *rec, w, h); },
              [this, key, rec](QToolButton*) { _pick(key, *rec); });
  }
  _relayout_now_and_later();
}

void _ModelPanel::_draw_item(QPainter& pnt, const std::string&, const Value& fi, int w, int h) {
  _draw_model_legend(pnt, fi, w, h);
}

void _ModelPanel::_pick(const std::string& key, const Value& fi) {
  _place_model(win, key, fi);
  _status(QStringLiteral("已选「") + rec_text(fi, "name") + QStringLiteral("」，在房间内单击放置（R 旋转）"));
}

}  // namespace orvu::mainwin
