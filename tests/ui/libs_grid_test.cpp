// The asset grid: column re-flow, tiles and their tooltips, refresh, picking,
// and the libraries built on it.

#include "canvas/canvas.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "mainwin/asset_pages.h"
#include "mainwin/main_window.h"
#include "models/room.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QToolButton>

using orvu::Value;
namespace MW = orvu::mainwin;
namespace D = orvu::data;
namespace P = orvu::prompts;

namespace {

// A grid panel over generated entries: category "A" holds `n` of them, "B" none.
class FakePanel : public MW::_GridPanel {
 public:
  FakePanel(MW::MainWindow& w, int n, Value rec) : MW::_GridPanel(w), n_(n), rec_(std::move(rec)) {
    // Both fills run here because a virtual call made while the base constructor runs would not
    // reach the overrides below. By now cats, n_ and rec_ are all initialised, so categories() and
    // entries() can read them.
    fill_cats();
    _fill();
  }
  D::Texts categories() override { return cats; }
  D::Listing entries() override {
    D::Listing out;
    // The listing depends on the category box, so choosing anything but "A" gives an empty grid.
    // Under "A" the keys run k0, k1 and so on, and all entries carry the same record.
    if (cat->currentText() != "A") return out;
    for (int i = 0; i < n_; ++i) out.emplace_back("k" + std::to_string(i), std::make_shared<const Value>(rec_));
    return out;
  }
  // Counts calls instead of painting, which lets a test tell whether a picture was drawn more than
  // once.
  void _draw_item(QPainter&, const std::string&, const Value&, int, int) override { ++draws; }
  D::Texts cats{"A", "B"};
  int n_;
  Value rec_;
  int draws = 0;
};

// A null watt leaves the key out altogether, while 0 is stored. Sizes keep the number type they
// are given, and the tooltip tests depend on that.
Value rec(Value w, Value d, Value watt = Value()) {
  Value r = Value::object();
  r["name"] = "样品";
  r["w"] = std::move(w);
  r["d"] = std::move(d);
  if (!watt.is_null()) r["watt"] = std::move(watt);
  return r;
}

// Callers ask for more columns than are in use, so that a stretch left on an empty column shows
// up; a column the grid does not have reads as 0.
std::vector<int> col_stretch(const QGridLayout* g, int n) {
  std::vector<int> out;
  for (int c = 0; c < n; ++c) out.push_back(g->columnStretch(c));
  return out;
}

std::vector<int> row_stretch(const QGridLayout* g, int n) {
  std::vector<int> out;
  for (int r = 0; r < n; ++r) out.push_back(g->rowStretch(r));
  return out;
}

class LibsGridTest : public MwTest {
 protected:
  // Must stay declared before scope, which is built from it and has to be destroyed first.
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
};

}  // namespace

TEST(LibsGridColumns, ColumnsFollowTheViewportWidth) {
  // Width sets the count and the number of entries caps it: 560 gives five columns for ten entries
  // but three for three. The second column appears at exactly 230, and a zero or negative width
  // still gives one.
  struct Case {
    int width, n, cols;
  } cases[] = {{240, 5, 2}, {560, 3, 3}, {560, 10, 5}, {229, 10, 1}, {230, 10, 2},
               {120, 4, 1}, {0, 4, 1},   {-50, 4, 1},  {300, 5, 2},  {340, 5, 3}};
  for (const Case& c : cases) EXPECT_EQ(MW::_GridBase::columns_for(c.width, 6, c.n), c.cols) << c.width << " " << c.n;
}

TEST_F(LibsGridTest, RelayoutPlacesTilesAndStretches) {
  MW::MainWindow win;
  FakePanel panel(win, 5, rec(400, 400));
  // Sizing the viewport directly fixes the width the columns are computed from, without showing
  // the window.
  panel._scroll->viewport()->resize(240, 400);
  panel._relayout(true);
  EXPECT_EQ(panel._ncol, 2);
  EXPECT_EQ(col_stretch(panel.grid, 3), (std::vector<int>{1, 1, 0}));
  // Five tiles in two columns fill rows 0 to 2; row 3, just below them, takes the stretch, so
  // spare height gathers under the tiles instead of spreading them apart.
  EXPECT_EQ(row_stretch(panel.grid, 4), (std::vector<int>{0, 0, 0, 1}));
  // The -1 start values make a tile missing from the grid fail the comparison, since
  // getItemPosition leaves its outputs alone for an invalid index.
  int row = -1, col = -1, rs, cs;
  panel.grid->getItemPosition(panel.grid->indexOf(panel._items[4].btn), &row, &col, &rs, &cs);
  // Tiles are placed row by row: index 4 in two columns lands at row 4 / 2 = 2, column 4 % 2 = 0.
  // In three columns it moves to row 1, column 1.
  EXPECT_EQ(std::pair(row, col), std::pair(2, 0));

  // Wider but the same count: nothing moves; wider still: three columns.
  panel._scroll->viewport()->resize(300, 400);
  panel._relayout();
  EXPECT_EQ(panel._ncol, 2);
  panel._scroll->viewport()->resize(340, 400);
  panel._relayout();
  EXPECT_EQ(panel._ncol, 3);
  panel.grid->getItemPosition(panel.grid->indexOf(panel._items[4].btn), &row, &col, &rs, &cs);
  EXPECT_EQ(std::pair(row, col), std::pair(1, 1));

  // Four columns down to two: the columns left over lose their stretch.
  FakePanel wide(win, 8, rec(400, 400));
  wide._scroll->viewport()->resize(460, 400);
  wide._relayout(true);
  // The shrink below only proves something if four columns really carried a stretch first.
  ASSERT_EQ(wide._ncol, 4);
  wide._scroll->viewport()->resize(240, 400);
  wide._relayout();
  // QGridLayout keeps a column's stretch after its items leave, so columns 2 and 3 would go on
  // claiming width unless they are set back to 0.
  EXPECT_EQ(col_stretch(wide.grid, 5), (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(wide.grid->count(), 8);
}

TEST_F(LibsGridTest, TilesTooltipsRefreshAndPick) {
  MW::MainWindow win;
  FakePanel ints(win, 2, rec(400, 400, 12));
  ASSERT_EQ(ints._items.size(), 2u);
  EXPECT_EQ(ints._items[0].btn->toolTip(), "400×400 mm · 12W");
  EXPECT_EQ(ints._items[0].btn->text(), "样品");
  EXPECT_EQ(ints._items[0].btn->size(), QSize(104, 96));
  EXPECT_EQ(ints.draws, 2);  // each picture painted once, at its fill
  // Whole numbers print bare, floating ones keep a decimal even when it is zero, and a watt of 0
  // drops the wattage from the tooltip.
  FakePanel floats(win, 1, rec(600.0, 1234.5, 0));
  EXPECT_EQ(floats._items[0].btn->toolTip(), "600.0×1234.5 mm");

  // Picking checks only the picked tile; a second click keeps it checked and arms again.
  QToolButton* a = ints._items[0].btn;
  QToolButton* b = ints._items[1].btn;
  // The order matters: b is picked first so that picking a has something to uncheck. The second
  // click on a would switch an ordinary checkable button off, yet it has to stay checked.
  b->click();
  a->click();
  a->click();
  EXPECT_TRUE(a->isChecked());
  EXPECT_FALSE(b->isChecked());
  EXPECT_EQ(win.canvas().pending_furn, std::optional<std::string>("k0"));
  ints._clear_pick();
  EXPECT_FALSE(a->isChecked());

  // refresh keeps the category while listed; fill_cats alone leaves the grid.
  const int ncol = ints._ncol;
  ints.cat->setCurrentText("B");
  EXPECT_TRUE(ints._items.empty());
  EXPECT_EQ(ints.grid->count(), 0);
  // An empty category removes the tiles but leaves the column count as it was.
  EXPECT_EQ(ints._ncol, ncol);
  ints.refresh();
  EXPECT_EQ(ints.cat->currentText(), "B");
  ints.refresh("A");
  EXPECT_EQ(ints._items.size(), 2u);
  ints.cats = {"C", "A"};
  // "nope" is not listed, so the box falls back to the first category, "C", which has no entries.
  ints.refresh("nope");
  EXPECT_EQ(ints.cat->currentText(), "C");
  // With signals blocked the box moves to "A" without setting off a refill, so the refresh() after
  // it has to fill the grid from the category it finds.
  ints.cat->blockSignals(true);
  ints.cat->setCurrentText("A");
  ints.cat->blockSignals(false);
  ints.refresh();
  const auto before = ints._items.size();
  ints.fill_cats();
  EXPECT_EQ(ints._items.size(), before);
}

TEST_F(LibsGridTest, LampPlantAndModelLibraries) {
  MW::MainWindow win;
  QStringList lamp_cats;
  for (int i = 0; i < win.panel_lamp->cat->count(); ++i) lamp_cats << win.panel_lamp->cat->itemText(i);
  QStringList want;
  for (const auto& c : D::LAMP_CATS()) want << QString::fromStdString(c);
  EXPECT_EQ(lamp_cats, want);
  EXPECT_EQ(win.panel_plant->cat->count(), 1);
  EXPECT_EQ(win.panel_plant->cat->itemText(0), "庭院绿植");

  D::withdraw_builtin_models();  // only the models below, whatever the built-in library holds
  Value m = Value::object();
  m["name"] = "九个字的沙发组合件";
  m["cat"] = "家居模型";
  // The fraction is cut, not rounded: 1200.7 shows as 1200 in the tooltip below.
  m["w"] = 1200.7;
  m["d"] = 600.0;
  m["h"] = 750.2;
  m["kind"] = "model";
  m["path"] = "/lib/sofa9.glb";
  m["builtin"] = true;
  D::_store_model("lib_sofa9", m);
  // The same record marked as the user's instead of built in; those flags, its key and nothing
  // else set it apart from the listed one.
  Value u = m;
  u["user"] = true;
  u.erase("builtin");
  D::_store_model("model_mine", u);
  win.panel_model->refresh();
  ASSERT_EQ(win.panel_model->_items.size(), 1u);  // the user's model is not listed here
  QToolButton* t = win.panel_model->_items[0].btn;
  // Too wide for the tile: the middle gives way, both ends stay.
  EXPECT_TRUE(t->text().startsWith("九") && t->text().endsWith("件") && t->text().contains(QChar(0x2026)))
      << t->text().toStdString();
  EXPECT_EQ(t->toolTip(), "九个字的沙发组合件\n1200×600×750 mm\n/lib/sofa9.glb");
  EXPECT_FALSE(t->isCheckable());
  t->click();
  EXPECT_EQ(win.canvas().pending_furn, std::optional<std::string>("lib_sofa9"));
  EXPECT_EQ(win.canvas().pending_model, "");  // built in: by key alone
  EXPECT_EQ(win.statusBar()->currentMessage(), "已选「九个字的沙发组合件」，在房间内单击放置（R 旋转）");
}

TEST_F(LibsGridTest, UserLibraryGroupsPickAndImportQuestions) {
  MW::MainWindow win;
  // Stores a user model whose name is its key. An empty cat leaves the field out, which covers
  // records without a category.
  auto user = [](const char* key, const char* cat) {
    Value r = Value::object();
    r["name"] = key;
    r["w"] = 600.0;
    r["d"] = 600.0;
    r["kind"] = "model";
    r["path"] = std::string("/u/") + key + ".glb";
    r["user"] = true;
    if (*cat) r["cat"] = cat;
    D::_store_model(key, r);
  };
  win.panel_user->refresh();
  // With no user models the box still offers 全部.
  EXPECT_EQ(win.panel_user->cat->count(), 1);
  EXPECT_EQ(win.panel_user->cat->itemText(0), "全部");
  user("model_a", "");
  user("model_b", "沙发");
  user("model_l", "灯具");
  user("model_g", "大门");
  user("model_p", "庭院绿植");
  user("model_c", "椅子");
  win.panel_user->refresh();
  QStringList cats;
  for (int i = 0; i < win.panel_user->cat->count(); ++i) cats << win.panel_user->cat->itemText(i);
  // Six models give four groups after 全部. 沙发 and 椅子 get no group of their own, 灯具 is listed under
  // 灯具模型, and 大门 is the only one in 建筑模型.
  EXPECT_EQ(cats, (QStringList{"全部", "家居模型", "庭院绿植", "建筑模型", "灯具模型"}));
  win.panel_user->cat->setCurrentText("建筑模型");
  ASSERT_EQ(win.panel_user->_items.size(), 1u);
  win.panel_user->_items[0].btn->click();
  EXPECT_TRUE(win.panel_user->_items[0].btn->isChecked());
  // A user model is armed with its file path, unlike the built-in one above, which leaves
  // pending_model empty.
  EXPECT_EQ(win.canvas().pending_model, "/u/model_g.glb");
  EXPECT_EQ(win.statusBar()->currentMessage(), "已选「model_g」，点围墙/院墙的墙线放下（滚轮调大小，R 旋转，Esc 退出）");

  // A cancelled second question opens the first again; cancelling that ends it.
  sp.answer(QString("灯具"));
  sp.answer(std::monostate{});
  sp.answer(QString("庭院绿植"));
  win.panel_user->_import();
  ASSERT_EQ(sp.asked().size(), 4u);
  EXPECT_EQ(sp.asked()[0].title, "导入模型");
  EXPECT_EQ(sp.asked()[1].title, "导入灯具模型");
  EXPECT_EQ(sp.asked()[2].title, "导入模型");
  EXPECT_EQ(sp.asked()[3].what, "open_files");  // the plant group goes straight to the window's import
  sp.answer(std::monostate{});
  win.panel_user->_import();
  // One more prompt than before: cancelling the first question asks nothing further.
  EXPECT_EQ(sp.asked().size(), 5u);
}
