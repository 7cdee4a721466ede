/*
 * Tests the roof dialog with an engine whose answers the test sets, and at the end the gallery
 * with the real one. A changed control is written straight into project.roof and a new plan is
 * requested, from which the labels and the volume rows are filled; thumbnails are fetched later,
 * from the event loop. Tests set the fake's answers before they construct the dialog, or call
 * _refresh after changing them. Control edits mark the project dirty without an undo step, while
 * building a roof adds one.
 */
#include "mainwin/roof_dialog.h"

#include "base/errors.h"
#include "data/roofs.h"
#include "mainwin/main_window.h"
#include "models/project.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "roof/roof_service.h"
#include "roof/thumbs.h"
#include "view3d/roof_thumb.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace MW = orvu::mainwin;
namespace P = orvu::prompts;
namespace RFF = orvu::roof;
using orvu::Value;

namespace {

// A roof engine that answers what the test sets.
struct FakeEngine : RFF::Engine {
  // The default answer is a refusal with a reason; tests that need figures assign good_plan().
  Value plan_v = Value{{"ok", false}, {"why", "顶层没有墙"}};
  Value check_v = Value::array();
  bool plan_throws = false, check_throws = false;
  int plan_calls = 0, build_calls = 0;
  // Two ways for a picture to fail: a style in no_thumb yields a null pixmap, one in bad_thumb an
  // exception.
  std::set<std::string> no_thumb, bad_thumb;
  std::vector<std::string> thumbs_asked;

  Value plan(orvu::models::Project&) override {
    // Counted before the possible exception, so failed plans are included.
    ++plan_calls;
    if (plan_throws) throw orvu::ValueError("boom");
    return plan_v;
  }
  Value check(orvu::models::Project&) override {
    if (check_throws) throw orvu::ValueError("boom");
    return check_v;
  }
  QPixmap thumb(const std::string& style, int w, int h) override {
    // Noted before either failure, so the list holds what was requested, in order, not what
    // succeeded.
    thumbs_asked.push_back(style);
    if (bad_thumb.contains(style)) throw orvu::ValueError("no picture");
    if (no_thumb.contains(style)) return {};
    QPixmap px(w, h);
    px.fill(Qt::red);
    return px;
  }
  std::pair<int, std::string> build(orvu::models::Project&) override {
    // The fake leaves the project alone, so the undo step seen after a build comes from the
    // caller.
    ++build_calls;
    return {1, "已按「四坡·庑殿」自动生成屋顶"};
  }
};

Value good_plan() {
  return Value{{"ok", true},        {"name", "四坡·庑殿"}, {"mat", "陶土瓦（块瓦）"}, {"pitch_text", "26.6° / 1:2（五分水）"},
               {"eave", 599.6},     {"t", 120.0},          {"z_wall", 3000.4},        {"ridge_z", 5500.5},
               {"rise", 2500.1},    {"slant", 120.25},     {"flat", 100.0},           {"ridge_len", 8.04},
               {"valley_len", 0.0}, {"purlin_n", 12},      {"rafter_n", 40.7},        {"truss_n", 0},
               {"tile", 126.3},     {"vol_n", 0},          {"design", Value::array()}, {"parts", Value::array()}};
}

// The part_k entry, which ties a row to its place in the stored list, is not set here; the test
// that needs it adds it.
Value part(bool main, double w, double l, double area, double drop, const char* style, const char* name) {
  return Value{{"main", main}, {"area", area}, {"w", w}, {"l", l}, {"drop", drop}, {"style", style}, {"name", name}};
}

}  // namespace

class RoofDialogTest : public MwTest {
 protected:
  P::ScriptedPrompts sp;
  P::ScopedPrompts scope{sp};
  FakeEngine fake;
  // The fake has to be installed before the window exists, because the window's project form
  // already asks the engine for a picture. Destruction runs backwards, so the scope ends before
  // the fake it refers to.
  RFF::ScopedEngine engine{fake};
  std::unique_ptr<MW::MainWindow> w;

  void SetUp() override {
    MwTest::SetUp();
    w = std::make_unique<MW::MainWindow>();
    fake.thumbs_asked.clear();  // the project form's own style picture
  }
  void TearDown() override {
    w.reset();
    MwTest::TearDown();
  }

  // The empty key finds the button for no style; an unknown key gives null.
  QToolButton* btn(MW::_RoofDialog& d, const std::string& key) {
    for (const auto& [k, b] : d._style_btns)
      if (k == key) return b;
    return nullptr;
  }
  // Collects every checked key in gallery order, so comparing with a one-element list also proves
  // that no second button is checked.
  std::vector<std::string> checked(MW::_RoofDialog& d) {
    std::vector<std::string> out;
    for (const auto& [k, b] : d._style_btns)
      if (b->isChecked()) out.push_back(k);
    return out;
  }
};

TEST(RoofDialogGeometry, SizeAndColumnsFromWindowAndScreen) {
  struct Case {
    QSize window;
    std::optional<QSize> avail;
    QSize size;
    int ncol;
  };
  // The sizes fit 0.9 of the window's width and 0.92 of its height, cut to whole pixels: 1920 x
  // 1040 gives 1728 x 956. A known screen caps them at about 0.94, so 1280 gives 1203, and the
  // minimum wins over both. The column count changes from 3 to 4 somewhere between the widths 1203
  // and 1208.
  const Case cases[] = {
      {{1920, 1040}, QSize(1920, 1040), {1728, 956}, 4},
      {{1000, 600}, std::nullopt, {1060, 700}, 3},
      {{1000, 600}, QSize(800, 600), {1060, 700}, 3},  // never below 1060 x 700
      {{0, 0}, std::nullopt, {1152, 736}, 3},          // an unknown size reads as 1280 x 800
      {{1920, 1080}, QSize(1280, 720), {1203, 700}, 3},
      {{1343, 900}, std::nullopt, {1208, 828}, 4},
      {{3000, 2000}, std::nullopt, {2700, 1840}, 4},
  };
  for (const auto& c : cases) {
    const auto g = MW::_RoofDialog::_geometry(c.window, c.avail);
    EXPECT_EQ(g.size, c.size) << c.window.width();
    EXPECT_EQ(g.ncol, c.ncol) << c.window.width();
  }
}

TEST_F(RoofDialogTest, OpensOnTheDefaultsAndWritesNothing) {
  auto& win = *w;
  win._set_dirty(false);
  MW::_RoofDialog d(win);
  EXPECT_EQ(d.windowTitle(), "屋顶（选样式 · 自动计算 · 建造）");
  // Left set, this flag would keep later edits from being stored.
  EXPECT_FALSE(d._loading);
  EXPECT_EQ(win.project.roof, Value::object());
  EXPECT_FALSE(win.dirty);
  EXPECT_EQ(checked(d), std::vector<std::string>{""});
  // The extra button is the leading one for no style, with the empty key.
  ASSERT_EQ(d._style_btns.size(), orvu::data::ROOF_ORDER().size() + 1);
  EXPECT_EQ(d._style_btns[0].second->text(), "未指定");
  EXPECT_EQ(d._style_btns[0].second->toolTip(), "未指定（顶层敞开）");
  EXPECT_EQ(btn(d, "roof_hip")->size(), QSize(172, 140));

  EXPECT_EQ(d.cb_floor->currentText(), "顶层（默认）");
  EXPECT_EQ(d.cb_floor->count(), 1 + int(win.project.floor_names().size()));
  // 26.565 degrees is the angle of a 1:2 slope; the tolerance leaves room for a box that rounds to
  // two decimals, as 26.57 is 0.005 away.
  EXPECT_NEAR(d.sp_pitch->value(), 26.565, 0.006);
  EXPECT_EQ(d.sp_eave->value(), 600);
  EXPECT_EQ(d.sp_eave->suffix(), " mm");
  EXPECT_EQ(d.sp_eave_e->value(), 600);  // no end overhang set: the eave's
  EXPECT_EQ(d.sp_t->value(), 120);
  EXPECT_EQ(d.cb_mat->currentText(), "中式青瓦（块瓦）");
  EXPECT_DOUBLE_EQ(d.sp_prof->value(), 1.0);
  EXPECT_EQ(d.sp_flare->value(), 0);
  EXPECT_EQ(d.sp_flare_l->value(), 1200);
  EXPECT_DOUBLE_EQ(d.sp_s->value(), 5.0);
  EXPECT_EQ(d.cb_ridge->currentText(), "自动（沿户型长向）");
  EXPECT_EQ(d.sp_para->value(), 0);
  EXPECT_EQ(d.sp_dormer->value(), 0);
  EXPECT_EQ(d.sp_dormer->suffix(), " 个");  // a count
  EXPECT_FALSE(d.ck_line->isChecked());
  EXPECT_TRUE(d.ck_tile->isChecked());
  EXPECT_TRUE(d.ck_auto->isChecked());
  EXPECT_TRUE(d.ck_avoid->isChecked());
  EXPECT_FALSE(d.ck_struc->isChecked());
  EXPECT_FALSE(d.ck_mem3d->isChecked());
  EXPECT_FALSE(d.ck_gable->isChecked());
  EXPECT_EQ(d.cb_grade->currentText(), "常规（檐口真瓦 + 中部瓦块）");
  const auto& purlin = d.w_mem.at("purlin");
  EXPECT_TRUE(purlin.on->isChecked());
  EXPECT_EQ(purlin.fields[0]->value(), 80);
  EXPECT_EQ(purlin.fields[1]->value(), 120);
  EXPECT_EQ(purlin.fields[2]->value(), 1200);
  const auto& truss = d.w_mem.at("truss");
  EXPECT_FALSE(truss.on->isChecked());
  EXPECT_EQ(truss.fields[0]->value(), 20);  // the catalogue's truss has no section
  EXPECT_EQ(truss.fields[1]->value(), 20);
  EXPECT_EQ(truss.fields[2]->value(), 3600);
  EXPECT_EQ(truss.fields[2]->toolTip(), "屋架的中距");

  // The engine's reason shows; the check label is empty.
  EXPECT_EQ(d.lb_head->text(), "<b>屋顶</b>：还不能生成 —— 顶层没有墙");
  EXPECT_EQ(d.lb_plan->text(), "<b>还不能生成屋顶</b>：顶层没有墙");
  EXPECT_EQ(d.lb_chk->text(), "");
  EXPECT_TRUE(d.btn_build->isDefault());
  // No thumbnail before the event loop turns.
  EXPECT_TRUE(fake.thumbs_asked.empty());
}

TEST_F(RoofDialogTest, StoredValuesShowAsTheTableSays) {
  auto& win = *w;
  // Stored values of odd type or range must still give a usable dialog: storey 0 is a real storey
  // and not taken for unset, 599.9 is cut to 599, the text 60.7 is read as a number and cut to 60,
  // and the unknown material falls back to tile_cn.
  win.project.roof = Value{{"style", "roof_hip"}, {"floor", 0},     {"eave", 599.9},     {"tile_grade", 5},
                           {"auto", 0},          {"mat", "gold"},  {"ridge_dir", "90"},
                           {"mem", {{"rafter", {{"b", "60.7"}}}, {"truss", {{"on", true}}}}}};
  MW::_RoofDialog d(win);
  EXPECT_EQ(checked(d), std::vector<std::string>{"roof_hip"});
  EXPECT_EQ(d.cb_floor->currentData().toInt(), 0);
  EXPECT_EQ(d.sp_eave->value(), 599);
  EXPECT_EQ(d.cb_grade->currentIndex(), 2);  // clamped to 2 by the parameters
  EXPECT_FALSE(d.ck_auto->isChecked());      // a stored 0 is a value: off
  EXPECT_EQ(d.cb_mat->currentData().toString(), "tile_cn");
  EXPECT_EQ(d.cb_ridge->currentData().toString(), "90");
  EXPECT_EQ(d.w_mem.at("rafter").fields[0]->value(), 60);
  EXPECT_TRUE(d.w_mem.at("truss").on->isChecked());

  win.project.roof = Value{{"floor", 7}};  // beyond the storeys: the first item
  MW::_RoofDialog e(win);
  EXPECT_EQ(e.cb_floor->currentIndex(), 0);
}

TEST_F(RoofDialogTest, EachControlStoresItsParameter) {
  auto& win = *w;
  MW::_RoofDialog d(win);
  win._set_dirty(false);
  // Building the dialog has already asked for a plan, so the count starts here.
  const int plans = fake.plan_calls;
  d.sp_eave->setValue(700);
  d.sp_pitch->setValue(30.5);
  d.ck_line->setChecked(true);
  d.cb_grade->setCurrentIndex(0);
  d.cb_mat->setCurrentIndex(d.cb_mat->findData("tile_clay"));
  d.cb_ridge->setCurrentIndex(1);
  // The first entry is the default, so index 1 is storey 0, which is what gets stored.
  d.cb_floor->setCurrentIndex(1);
  d.w_mem.at("batten").fields[2]->setValue(450);
  d.w_mem.at("truss").on->setChecked(true);
  // Only parameters whose control was touched are stored, in the order of the edits; the others
  // stay out of the project and keep following the defaults. Of a member's three boxes, the first
  // writes b and the third writes pitch.
  EXPECT_EQ(win.project.roof.dump(),
            R"({"eave":700.0,"pitch":30.5,"line":true,"tile_grade":0,"mat":"tile_clay","ridge_dir":"90","floor":0,)"
            R"("mem":{"batten":{"pitch":450.0},"truss":{"on":true}}})");
  EXPECT_TRUE(win.dirty);
  EXPECT_EQ(fake.plan_calls, plans + 9);  // every change recomputes the summary
  EXPECT_TRUE(win.canvas()._undo.empty());

  d.w_mem.at("batten").fields[0]->setValue(40);  // the member's other fields stay
  EXPECT_EQ(win.project.roof["mem"]["batten"].dump(), R"({"pitch":450.0,"b":40.0})");

  const Value before = win.project.roof;
  d._loading = true;  // filling controls stores nothing
  d.sp_eave->setValue(900);
  d.ck_tile->setChecked(false);
  d.cb_ridge->setCurrentIndex(0);
  d._loading = false;
  EXPECT_EQ(win.project.roof, before);
}

TEST_F(RoofDialogTest, PickingAStyleRefillsEveryControl) {
  auto& win = *w;
  win.project.roof = Value{{"eave", 900}};
  MW::_RoofDialog d(win);
  // These three are changed before the style is picked, so the refill has to take them from the
  // stored roof and not put them back to defaults.
  d.cb_floor->setCurrentIndex(1);
  d.cb_ridge->setCurrentIndex(1);
  d.ck_gable->setChecked(true);
  btn(d, "roof_eu_mansard")->click();
  EXPECT_EQ(win.project.roof["style"], "roof_eu_mansard");
  EXPECT_EQ(checked(d), std::vector<std::string>{"roof_eu_mansard"});
  // The project stores no pitch, thickness or line switch, so these come from the picked style.
  EXPECT_DOUBLE_EQ(d.sp_pitch->value(), 65.0);
  EXPECT_EQ(d.sp_eave->value(), 900);  // the stored overhang still wins
  EXPECT_EQ(d.sp_t->value(), 140);
  EXPECT_TRUE(d.ck_line->isChecked());
  // Storey, ridge and gable-wall controls show what is in force too.
  EXPECT_EQ(d.cb_floor->currentData().toInt(), 0);
  EXPECT_EQ(d.cb_ridge->currentData().toString(), "90");
  EXPECT_TRUE(d.ck_gable->isChecked());

  btn(d, "roof_eu_mansard")->click();  // the current one again stays checked
  EXPECT_EQ(checked(d), std::vector<std::string>{"roof_eu_mansard"});
  // A key without a button leaves none checked, rather than keeping the previous one.
  d._mark_style("nothing");
  EXPECT_TRUE(checked(d).empty());
  btn(d, "")->click();
  // Choosing no style stores an empty string; the key is not removed.
  EXPECT_EQ(win.project.roof["style"], "");
}

TEST_F(RoofDialogTest, ResetShowsEveryDefaultWithoutAnUndoStep) {
  auto& win = *w;
  win.project.roof = Value{{"style", "roof_hip"}, {"floor", 0}, {"ridge_dir", "90"}, {"wall_gable", true},
                           {"eave", 900}, {"parts", {{{"style", "roof_gable"}}}}};
  MW::_RoofDialog d(win);
  win._set_dirty(false);
  EXPECT_TRUE(d.ck_gable->isChecked());
  d.btn_reset->click();
  // Everything except the style goes, including the choices made for single volumes in parts.
  EXPECT_EQ(win.project.roof.dump(), R"({"style":"roof_hip"})");
  EXPECT_TRUE(win.dirty);
  EXPECT_TRUE(win.canvas()._undo.empty());
  EXPECT_EQ(checked(d), std::vector<std::string>{"roof_hip"});
  EXPECT_EQ(d.sp_eave->value(), 600);
  EXPECT_EQ(d.cb_floor->currentIndex(), 0);
  EXPECT_EQ(d.cb_ridge->currentData().toString(), "auto");
  EXPECT_FALSE(d.ck_gable->isChecked());
}

TEST_F(RoofDialogTest, SummaryTexts) {
  auto& win = *w;
  fake.plan_v = good_plan();
  // Each pair is a level and a text. Level 2 gets the red cross and is counted in the head, here
  // twice; level 1 gets the warning sign; the others, 3 here and 0 below, get a plain dot. The
  // order stays as the engine gave it, and marks in the text are drawn bold.
  fake.check_v = Value{{2, "坡度**不足**"}, {1, "a"}, {2, "b"}, {1, "c"}, {3, "d"}, {1, "e"}};
  MW::_RoofDialog d(win);
  EXPECT_EQ(d.lb_head->text(),
            "<b>当前屋顶：四坡·庑殿</b>\u3000（陶土瓦（块瓦））\u300026.6° / 1:2（五分水）（屋面 120.2 ㎡ · 屋脊 8.0 "
            "m）\u3000<font color='#C0392B'>✖ 2 项须改</font>");
  EXPECT_EQ(d.lb_plan->text(),
            "<b>自动计算结果</b>（1 个体量）<br>坡度 26.6° / 1:2（五分水）\u3000出挑 599\u3000板厚 120<br>檐口标高 "
            "3000\u3000屋脊标高 5500（起拱 2500）<br>屋面 120.2 ㎡（投影 100.0 ㎡）\u3000屋脊 8.0 m\u3000天沟 0.0 "
            "m<br>檩条 12 根 · 椽条 40 段 · 屋架 0 榀\u3000瓦 126.3 ㎡");
  EXPECT_EQ(d.lb_chk->text(),
            "<b>规范核对</b>（只提示，改不改由你定）<br><font color='#C0392B'>✖</font> 坡度<b>不足</b><br><font "
            "color='#C87F0A'>⚠</font> a<br><font color='#C0392B'>✖</font> b<br><font color='#C87F0A'>⚠</font> "
            "c<br>· d<br><font color='#C87F0A'>⚠</font> e");

  // With notes of level 0 only, the head reports a pass while the notes are still listed.
  fake.check_v = Value{{0, "n1"}, {0, "n2"}};
  // The design lines are pairs too, but their number does not affect the display: 0 and 1 both get
  // a dot.
  fake.plan_v["design"] = Value{{0, "L 形：拆成主屋 + 厢房"}, {1, "厢房降 300"}};
  // No control was touched, so the labels follow the changed answers only after this call.
  d._refresh();
  EXPECT_TRUE(d.lb_head->text().endsWith("<font color='#2E7D32'>✓ 规范核对通过</font>"));
  EXPECT_TRUE(d.lb_plan->text().endsWith("<br><br><b>按户型设计（理由）</b><br>· L 形：拆成主屋 + 厢房<br>· 厢房降 300"));
  EXPECT_EQ(d.lb_chk->text(), "<b>规范核对</b>（只提示，改不改由你定）<br>· n1<br>· n2");

  fake.check_throws = true;
  d._refresh();
  EXPECT_TRUE(d.lb_head->text().endsWith("✓ 规范核对通过</font>"));
  EXPECT_EQ(d.lb_chk->text(), "<b>规范核对</b>：全部符合");

  // An exception brings no reason with it, so the standard hint to draw walls on the top storey is
  // shown. An empty reason from the engine gets the same hint.
  fake.plan_throws = true;
  d._refresh();
  EXPECT_EQ(d.lb_head->text(), "<b>屋顶</b>：还不能生成 —— 先在顶层画好墙");
  EXPECT_EQ(d.lb_plan->text(), "<b>还不能生成屋顶</b>：先在顶层画好墙");
  EXPECT_EQ(d.lb_chk->text(), "");
}

TEST_F(RoofDialogTest, VolumeRowsAndTheirStyles) {
  auto& win = *w;
  fake.plan_v = good_plan();
  MW::_RoofDialog d(win);
  ASSERT_EQ(d.part_box->count(), 1);  // a single volume: the note only
  auto* note = qobject_cast<QLabel*>(d.part_box->itemAt(0)->widget());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->text(), "\u3000单一体量（户型轮廓没有凹角）");

  // The volume of index 2 failed to build: the third row is volume 3.
  Value parts = Value::array();
  parts.push_back(part(true, 12.3, 8.0, 98.4, 0, "roof_hip", "四坡·庑殿"));
  parts.push_back(part(false, 4.2, 3.6, 15.1, 450, "roof_gable", "双坡·悬山"));
  parts.push_back(part(false, 3.0, 3.0, 9.0, 450, "roof_pyramid", "四角攒尖（亭顶）"));
  // part_k is the volume's index in the stored parts, which differs from the row number once a
  // volume is left out: the third row has index 3.
  parts[0]["part_k"] = 0;
  parts[1]["part_k"] = 1;
  parts[2]["part_k"] = 3;
  fake.plan_v["parts"] = parts;
  win.project.roof = Value{{"parts", {Value::object(), {{"style", "roof_gable"}}}}};
  d._refresh();
  ASSERT_EQ(d.part_box->count(), 3);
  // Looks the row's widgets up at each call, because a refresh may have rebuilt the rows.
  auto labels = [&](int row) { return d.part_box->itemAt(row)->widget()->findChildren<QLabel*>(); };
  EXPECT_EQ(labels(0)[0]->text(), "<b>主屋</b>\u300012.3×8.0 m · 98 ㎡");  // marks drawn bold
  EXPECT_EQ(labels(0)[1]->text(), "四坡·庑殿（跟主款式）");
  EXPECT_EQ(labels(1)[0]->text(), "厢房 1\u30004.2×3.6 m · 15 ㎡（降 450）");
  auto combo = [&](int row) { return d.part_box->itemAt(row)->widget()->findChild<QComboBox*>(); };
  // The main volume follows the roof's main style, so its row has no chooser.
  EXPECT_FALSE(combo(0));
  ASSERT_TRUE(combo(1) && combo(2));
  EXPECT_EQ(combo(1)->itemText(0), "自动选型");
  EXPECT_EQ(combo(1)->count(), 1 + int(orvu::data::roofs_by_cat("现代屋顶").size()));
  EXPECT_EQ(combo(1)->currentData().toString(), "roof_gable");
  // Volume 3 has no stored entry, so its chooser stands at automatic even though the engine gave
  // it roof_pyramid.
  EXPECT_EQ(combo(2)->currentIndex(), 0);

  // A choice goes to the volume's own entry; the summary follows one turn later.
  QComboBox* third = combo(2);
  const int plans = fake.plan_calls;
  third->setCurrentIndex(third->findData("roof_hip"));
  // The list is filled up with an empty entry at index 2, so that the choice lands at index 3 and
  // the earlier entries stay as they were.
  EXPECT_EQ(win.project.roof["parts"].dump(), R"([{},{"style":"roof_gable"},{},{"style":"roof_hip"}])");
  // The new plan waits for the event loop. Rebuilding the rows at once could delete the combo box
  // while its own signal is still being handled.
  EXPECT_EQ(fake.plan_calls, plans);
  QCoreApplication::processEvents();
  EXPECT_EQ(fake.plan_calls, plans + 1);
  EXPECT_EQ(combo(2), third);  // same areas and names: the rows stay

  // A stored entry that is no dictionary: nothing is stored, nothing escapes.
  win.project.roof["parts"] = Value{Value::object(), 5};
  const Value before = win.project.roof;
  combo(1)->setCurrentIndex(0);
  EXPECT_EQ(win.project.roof, before);

  // The engine cannot make a roof: the rows stay as they were.
  fake.plan_v = Value{{"ok", false}, {"why", ""}};
  d._refresh();
  EXPECT_EQ(d.part_box->count(), 3);
  EXPECT_EQ(d.lb_head->text(), "<b>屋顶</b>：还不能生成 —— 先在顶层画好墙");
}

TEST_F(RoofDialogTest, ReturnInANumberBoxDoesNotBuild) {
  auto& win = *w;
  MW::_RoofDialog d(win);
  d.show();
  // The window is waited for because the focus calls below need it on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  d.sp_eave->setFocus();
  d.sp_eave->selectAll();
  QTest::keyClicks(d.sp_eave, "750");
  // Return confirms the typed 750 but must stop at the box; passed on to the dialog, it would
  // press the default button and build a roof.
  QTest::keyClick(d.sp_eave, Qt::Key_Return);
  EXPECT_EQ(win.project.roof["eave"], 750.0);
  // Enter on the number pad has a key code of its own and has to be held back as well.
  QTest::keyClick(d.sp_pitch, Qt::Key_Enter);
  EXPECT_EQ(fake.build_calls, 0);
  EXPECT_TRUE(win.canvas()._undo.empty());
  // Elsewhere Return still presses the build button.
  d.ck_line->setFocus();
  QTest::keyClick(d.ck_line, Qt::Key_Return);
  EXPECT_EQ(fake.build_calls, 1);
  EXPECT_EQ(win.canvas()._undo.size(), 1u);
  EXPECT_EQ(win.statusBar()->currentMessage(), "已按「四坡·庑殿」自动生成屋顶");
  d.close();
}

TEST_F(RoofDialogTest, ThumbnailsArriveOnLaterTurns) {
  auto& win = *w;
  fake.bad_thumb = {"roof_shed"};
  fake.no_thumb = {"roof_gable"};
  MW::_RoofDialog d(win);
  EXPECT_TRUE(fake.thumbs_asked.empty());
  QCoreApplication::processEvents();
  // At most one picture is made in a turn, so a long gallery does not block the dialog while it
  // opens.
  EXPECT_LE(fake.thumbs_asked.size(), 1u);
  // The loop is bounded, so a queue that never empties fails the comparison below instead of
  // hanging the test.
  for (int i = 0; i < 200 && !d._warm_q.empty(); ++i) QCoreApplication::processEvents();
  // The style that throws and the one without a picture are requested once like the others, and
  // neither stops the queue.
  EXPECT_EQ(fake.thumbs_asked, orvu::data::ROOF_ORDER());
  EXPECT_FALSE(btn(d, "roof_hip")->icon().isNull());
  EXPECT_TRUE(btn(d, "roof_shed")->icon().isNull());
  EXPECT_TRUE(btn(d, "roof_gable")->icon().isNull());
  EXPECT_TRUE(btn(d, "")->icon().isNull());
  d._warm();  // an empty queue: nothing happens
  EXPECT_EQ(fake.thumbs_asked.size(), orvu::data::ROOF_ORDER().size());
}

TEST_F(RoofDialogTest, TheWindowLeavesNoDialogBehind) {
  auto& win = *w;
  // The callback runs in place of the modal loop: it gets the open dialog, edits a control, and
  // its return value serves as the dialog's result.
  sp.answer(P::ScriptedPrompts::DialogFn([](QDialog& dlg) {
    auto* d = qobject_cast<MW::_RoofDialog*>(&dlg);
    EXPECT_TRUE(d);
    if (d) d->sp_dormer->setValue(2);
    return int(QDialog::Accepted);
  }));
  win._roof_settings();
  EXPECT_EQ(win.project.roof["dormer"], 2.0);
  // A dialog left as a child of the window would live on until the window closes, and each opening
  // would add another.
  EXPECT_TRUE(win.findChildren<MW::_RoofDialog*>().isEmpty());
}

// With the real roof engine and the 3D view's pictures: every style button
// of the gallery gets a thumbnail of its own, none a blank one.
class RoofDialogThumbs : public MwTest {};

TEST_F(RoofDialogThumbs, EveryStyleButtonGetsAPicture) {
  // The renderer is set for the whole process. It is taken out again at the end, after the inner
  // block has destroyed the dialog and the window that use it.
  orvu::view3d::install_roof_thumb();
  {
    MW::MainWindow win;
    MW::_RoofDialog d(win);
    for (int i = 0; i < 2000 && !d._warm_q.empty(); ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(d._warm_q.empty());
    for (const auto& [key, b] : d._style_btns) {
      // The button for no style never gets a picture.
      if (key.empty()) continue;
      SCOPED_TRACE(key);
      const QImage img = b->icon().pixmap(MW::_RoofDialog::THUMB_W, MW::_RoofDialog::THUMB_H).toImage();
      ASSERT_FALSE(img.isNull());
      std::set<QRgb> colours;
      // Every second pixel in both directions is enough: a blank or evenly filled picture has a
      // few colours at most, a shaded roof well over 40.
      for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) colours.insert(img.pixel(x, y));
      EXPECT_GT(colours.size(), 40u);
    }
  }
  orvu::roof::set_thumb_render(nullptr);
}
