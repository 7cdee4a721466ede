// The room form (indoor rooms, yards, foundation pads), its timber-floor
// section and the room setters.

#include "autogen/whole_house.h"
#include "data/depth_rules.h"
#include "mainwin/prop_room.h"
#include "models/room.h"
#include "prop_test_util.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Builds one rectangular room straight in the project, opens its form, drives the real widgets and
// reads the stored entry back. These setup writes leave the undo stack empty, so the tests count
// undo steps from zero. An edit can rebuild the form, so widgets are looked up by row label again
// after show_room() instead of being kept.
class RoomFormTest : public PropTest {
 protected:
  // A 6 m x 4 m room of four walls, named and typed.
  std::shared_ptr<M::Room> room(const std::string& type = "主卧", const std::string& name = "主卧") {
    // Each wall starts where the one before it ends and the last returns to the origin; without
    // that closed loop there would be no single room to detect.
    const double pts[][4] = {{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}};
    for (const auto& c : pts) wall(c[0], c[1], c[2], c[3]);
    auto rs = proj().rooms();
    EXPECT_EQ(rs.size(), 1u);
    proj().set_room_prop(*rs[0], M::RoomProps{.name = Value(name), .type = Value(type)});
    // Read again after the write, so the caller gets the room with its new name and use.
    return proj().rooms()[0];
  }
  void show_room() { show(Sel{"room", "", "", "", 0}); }
  // Goes by the room's key, so a Room taken before an edit still leads to the values stored now.
  const Value& entry(const M::Room& r) { return proj().room_data()[r.key]; }
};

// One room is retyped from pad to yard to living room while its name stays 车库地基, so the
// differences between the three row lists come from the use alone.
TEST_F(RoomFormTest, RowsOfTheThreeVariants) {
  auto r = room("地基", "车库地基");
  show_room();
  const QStringList pad = rows();
  EXPECT_EQ(pad.mid(0, 6),
            (QStringList{"<b>地基 · 车库地基</b>", "占地面积", "名称", "用途", "水泥面层", "地基厚度"}));
  EXPECT_TRUE(field<QComboBox>("用途")->isEnabled());
  EXPECT_TRUE(pad.contains("沿地基线生成一圈围墙"));  // the fence-ring rows follow
  EXPECT_FALSE(pad.contains("房基高度"));

  // Only the type is given here; the name left out of RoomProps stays as it was, as the next title
  // shows.
  proj().set_room_prop(*r, M::RoomProps{.type = Value("院内")});
  show_room();
  EXPECT_EQ(rows().mid(0, 5),
            (QStringList{"<b>院内 · 车库地基</b>", "占地面积", "名称", "用途", "院内地面"}));
  EXPECT_EQ(rows().size(), 6);  // then the yard note only
  EXPECT_TRUE(field<QLabel>("占地面积")->text().endsWith("㎡（不计入套内面积）"));
  // In a yard the use is locked, and the tooltip gives the reason: the walls around the area are
  // all fences. The pad form above leaves the same box open.
  EXPECT_FALSE(field<QComboBox>("用途")->isEnabled());
  EXPECT_TRUE(field<QComboBox>("用途")->toolTip().startsWith("这块区域的**围合墙全是围墙**"));

  proj().set_room_prop(*r, M::RoomProps{.type = Value("客厅")});
  show_room();
  const QStringList in = rows();
  EXPECT_EQ(in.mid(1, 8),
            (QStringList{"面积", "名称", "用途", "地板材质", "房基高度", "房间净高", "楼板厚", "木楼"}));
  EXPECT_TRUE(field<QLabel>("面积")->text().endsWith(" ㎡"));
  // Counted from the end, so the timber-floor rows in between can grow or shrink without breaking
  // this check.
  EXPECT_EQ(in.mid(in.size() - 4),
            (QStringList{"此房基应用到全屋", "吊顶款式", "吊顶高度", "此款式应用到全屋"}));
  // Filling the boxes with their first values must not run the setters, or merely opening a form
  // would mark the project as changed.
  EXPECT_EQ(undo_n(), 0u);
  EXPECT_FALSE(win->dirty);
}

// The title row is rich text, so an unescaped name would act as markup there. The line edit holds
// plain text and has to show the name exactly as stored.
TEST_F(RoomFormTest, NamesAreEscapedInTheTitle) {
  room("主卧", "<i>A&B</i>");
  show_room();
  EXPECT_EQ(rows()[0], "<b>房间 · &lt;i&gt;A&amp;B&lt;/i&gt;</b>");
  EXPECT_EQ(field<QLineEdit>("名称")->text(), "<i>A&B</i>");
}

TEST_F(RoomFormTest, ShownValuesForOddStoredChoices) {
  auto r = room("暗室");
  proj().room_data()[r->key]["mat"] = "no_such_floor";
  proj().room_data()[r->key]["mat_auto"] = false;
  proj().room_data()[r->key]["ceil"] = "no_such_ceiling";
  // The entries above were written past the setters, so the cached rooms have to be dropped before
  // the form can see them.
  proj().invalidate_rooms();
  show_room();
  // An unknown use is shown as 客餐厅, an unknown floor or ceiling as the first entry of its list.
  // These are display fallbacks only: storing them would change the plan just by opening the form.
  EXPECT_EQ(field<QComboBox>("用途")->currentText(), "客餐厅");
  EXPECT_EQ(field<QComboBox>("地板材质")->currentIndex(), 0);
  EXPECT_EQ(field<QComboBox>("吊顶款式")->currentIndex(), 0);
  EXPECT_TRUE(field<QComboBox>("吊顶款式")->currentText().startsWith("跟随全屋 · "));
  EXPECT_EQ(field<QSpinBox>("楼板厚")->value(), 120);  // the project's slab
  EXPECT_EQ(field<QSpinBox>("房基高度")->value(), 0);
  EXPECT_EQ(r->room_type, "暗室");  // nothing written
  EXPECT_EQ(undo_n(), 0u);
}

// The figures fit a range from max(100, top - 2500) to max(200, top - 30). A top of 2800 gives 300
// to 2770 and 9000 gives 6500 to 8970. For 150 the differences are -2350 and 120, so the fixed
// limits 100 and 200 take over.
TEST_F(RoomFormTest, CeilingHeightRangeFollowsTheRoomTop) {
  auto r = room();
  struct Case {
    double top;
    int lo, hi;
  };
  for (const Case& c : {Case{2800, 300, 2770}, Case{150, 100, 200}, Case{9000, 6500, 8970}}) {
    for (const auto& w : proj().walls()) w->height = c.top;
    proj().invalidate_rooms();
    show_room();
    auto* sb = field<QSpinBox>("吊顶高度");
    EXPECT_EQ(sb->minimum(), c.lo) << c.top;
    EXPECT_EQ(sb->maximum(), c.hi) << c.top;
  }
  // The walls are still 9000 high from the last case, so 20000 lies above the box's maximum of
  // 8970.
  proj().set_room_prop(*proj().rooms()[0], M::RoomProps{.ceil_h = Value(20000.0)});
  show_room();
  EXPECT_EQ(field<QSpinBox>("吊顶高度")->value(), 8970);  // shown clamped, stored as it was
  EXPECT_DOUBLE_EQ(orvu::get(entry(*proj().rooms()[0]), "ceil_h").get<double>(), 20000.0);
}

// The text is the ceiling height minus the base height, in metres with two decimals, then both
// operands as whole millimetres. A given bh replaces the room's base_h and counts as 0 when
// negative. For 2805.4 and 300.6 the difference is 2504.8, shown as 2.50, with 2805 and 301 in the
// brackets.
TEST(RoomTexts, NetHeightText) {
  struct Case {
    double ceil_h, base_h;
    std::optional<double> bh;
    const char* want;
  };
  const Case cases[] = {
      {2800, 300, std::nullopt, "2.50 m（2800 － 300）"},
      {2400, 2500, std::nullopt, "0.00 m（2400 － 2500）"},  // never negative
      {2800, 300, 500.0, "2.30 m（2800 － 500）"},           // the box's value wins
      {2800, 300, -50.0, "2.80 m（2800 － 0）"},
      {0, 0, std::nullopt, "0.00 m（0 － 0）"},
      {2805.4, 300.6, std::nullopt, "2.50 m（2805 － 301）"},
  };
  for (const Case& c : cases) {
    M::Room r;
    r.ceil_h = c.ceil_h;
    r.base_h = c.base_h;
    EXPECT_EQ(MW::_PropertyPanel::_net_h_text(r, c.bh), QString::fromUtf8(c.want))
        << c.ceil_h << " " << c.base_h;
  }
}

// Zero, negative and non-numeric values fall back to 120, while a numeric string is read as its
// number. Other values snap to a nearby thickness, 85 down to 80 and 95 up to 100, and anything
// too large ends at 300, even 1e300.
TEST(RoomTexts, SlabThicknessClamp) {
  struct Case {
    Value v;
    double want;
  };
  const Case cases[] = {{Value(0), 120},       {Value(124), 120}, {Value(85), 80},     {Value(95), 100},
                        {Value(400), 300},     {Value(-5), 120},  {Value("150"), 150}, {Value("x"), 120},
                        {Value(nullptr), 120}, {Value(61), 60},   {Value(1e300), 300}, {Value(125), 120}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(orvu::data::clamp_slab_h(c.v), c.want) << c.v.dump();
}

TEST_F(RoomFormTest, NameChangeKeepsOrSkips) {
  auto r = room("主卧", "大主卧");
  show_room();
  // Taken after the form is shown, because showing it refreshes the panel too.
  const int before = panel().refreshes;
  auto* name = field<QLineEdit>("名称");
  name->setText(" 大主卧 ");
  // setText() does not emit editingFinished, so the test sends the signal that Enter or leaving
  // the box would send. The name is trimmed before it is compared, which makes this one equal to
  // the stored name.
  Q_EMIT name->editingFinished();
  EXPECT_EQ(panel().refreshes, before);  // the same name: nothing at all
  name->setText("   ");
  Q_EMIT name->editingFinished();
  EXPECT_EQ(panel().refreshes, before);  // cleared: keeps the name
  name->setText("  老人房一 ");
  Q_EMIT name->editingFinished();
  EXPECT_EQ(proj().rooms()[0]->name, "老人房一");
  EXPECT_EQ(proj().rooms()[0]->room_type, "主卧");  // the name implies no use here
  EXPECT_GT(panel().refreshes, before);
  EXPECT_EQ(undo_n(), 1u);  // the new name only
}

TEST_F(RoomFormTest, TypedNameSetsTheUseItImplies) {
  // Starts from a use that neither typed name implies, so both changes of use below are real ones.
  room("次卧", "次卧");
  show_room();
  auto* name = field<QLineEdit>("名称");
  name->setText("主卧卫生间");
  Q_EMIT name->editingFinished();
  EXPECT_EQ(proj().rooms()[0]->name, "主卧卫生间");
  EXPECT_EQ(proj().rooms()[0]->room_type, "主卧");  // 主卧 comes before 卫生 in the name table
  // The first rename rebuilt the form, so the box is fetched again instead of reusing the old
  // pointer.
  show_room();
  field<QLineEdit>("名称")->setText("地基");
  Q_EMIT field<QLineEdit>("名称")->editingFinished();
  EXPECT_EQ(proj().rooms()[0]->room_type, "地基");
  EXPECT_EQ(orvu::get(entry(*proj().rooms()[0]), "mat"), "concrete");  // the pad's finish comes with it
}

// A new use also renames the room when the name is empty, equals the old use or begins with it; a
// name of the user's own stays. Pads and yards bring their floor finish along in the same undo
// step.
TEST_F(RoomFormTest, UseChangeRenamesAndSetsFinishes) {
  struct Case {
    const char* name;
    const char* use;
    const char* want_name;
  };
  const Case cases[] = {
      {"主卧", "书房", "书房"},      // equals the old use
      {"主卧2", "书房", "书房"},     // begins with it
      {"", "书房", "书房"},          // empty
      {"老人房", "书房", "老人房"},  // other names stay
  };
  for (const Case& c : cases) {
    // Old walls would add to the room count that room() checks, and old room data could carry a
    // name or finish into the next case. The undo stack is left alone and keeps growing.
    proj().walls().clear();
    proj().room_data() = Value::object();
    room("主卧", c.name);
    show_room();
    field<QComboBox>("用途")->setCurrentText(QString::fromUtf8(c.use));
    EXPECT_EQ(proj().rooms()[0]->name, c.want_name) << c.name;
    EXPECT_EQ(proj().rooms()[0]->room_type, c.use);
  }
  field<QComboBox>("用途")->setCurrentText("地基");
  EXPECT_EQ(orvu::get(entry(*proj().rooms()[0]), "mat"), "concrete");
  show_room();
  field<QComboBox>("用途")->setCurrentText("院内");
  EXPECT_EQ(orvu::get(entry(*proj().rooms()[0]), "mat"), "yard_paving");
  show_room();
  // The yard form disables this box, but a disabled combo box still takes setCurrentText() from
  // code and emits its change signal.
  field<QComboBox>("用途")->setCurrentText("客厅");
  EXPECT_EQ(orvu::get(entry(*proj().rooms()[0]), "mat"), "yard_paving");  // leaving keeps the finish
  EXPECT_TRUE(sp.asked().empty());                                        // no furniture: no question
  // Four from the loop and three from pad, yard and living room; a rename that comes with a use
  // adds none.
  EXPECT_EQ(undo_n(), 7u);  // one step per use chosen
}

// Puts stubs in place of the panel's fit-out hooks, so the tests decide what furniture the room
// seems to hold and record how a re-layout is called. A test sets stats and queues an answer
// first, then changes the use, which opens the question.
class RelayoutTest : public RoomFormTest {
 protected:
  void SetUp() override {
    RoomFormTest::SetUp();
    room("主卧", "主卧");
    // Reads the member at call time, so a test can change stats between two uses. The first number
    // counts items placed by the fit-out, the second all furniture: {0, 1} is one item of the
    // user's own, and {0, 0} asks nothing.
    panel().fitout.stats = [this](M::Project&, const M::Room&) { return stats; };
    panel().fitout.relayout = [this](M::Project& p, const std::string& key,
                                     const std::optional<std::string>& style, bool unmarked) {
      calls.push_back({key, style.value_or("-"), unmarked});
      p.furnitures().clear();  // the old furniture goes, as the fit-out does
      // Items removed, then items placed; the status message repeats both numbers.
      return std::pair{3, 5};
    };
    // The middle of the 6000 x 4000 room, so the item clearly belongs to it.
    item("sofa", 3000, 2000);
  }
  // Answers the question by clicking the button with `text` (none: closed).
  void answer(const QString& text) {
    sp.answer(orvu::prompts::ScriptedPrompts::DialogFn([this, text](QDialog& d) {
      auto* box = qobject_cast<QMessageBox*>(&d);
      EXPECT_TRUE(box);
      if (!box) return 0;
      seen_text = box->text();
      seen_default = box->defaultButton() ? box->defaultButton()->text() : QString();
      seen_format = box->textFormat();
      for (auto* b : box->buttons()) {
        // An empty text matches no button, so nothing is clicked and the dialog ends as if it had
        // been closed.
        if (b->text() == text) b->click();
        roles << box->buttonRole(b);
      }
      return 0;
    }));
  }
  struct Call {
    std::string key, style;
    bool unmarked;
  };
  std::pair<int, int> stats{0, 1};
  std::vector<Call> calls;
  QString seen_text, seen_default;
  Qt::TextFormat seen_format = Qt::AutoText;
  QList<QMessageBox::ButtonRole> roles;
};

TEST_F(RelayoutTest, DecliningKeepsTheFurnitureAndTheNewUse) {
  for (const QString& a : {QStringLiteral("只改用途"), QString()}) {
    answer(a);
    show_room();
    // Switches between two uses, so the second pass is a real change as well: 主卧 to 书房, then back.
    field<QComboBox>("用途")->setCurrentText(proj().rooms()[0]->room_type == "书房" ? "主卧" : "书房");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(proj().furnitures().size(), 1u);
  }
  EXPECT_EQ(seen_default, "只改用途");
  EXPECT_EQ(seen_format, Qt::PlainText);
  // roles collects the buttons of both dialogs; the first two belong to the first one.
  EXPECT_EQ(roles.mid(0, 2), (QList{QMessageBox::YesRole, QMessageBox::NoRole}));
  EXPECT_EQ(sp.asked().front().title, "家具跟着用途走");
  EXPECT_EQ(undo_n(), 2u);  // the two uses
}

TEST_F(RelayoutTest, AcceptingRelaysOutAndUndoKeepsTheUse) {
  proj().style = "";
  answer("重排这间房");
  show_room();
  field<QComboBox>("用途")->setCurrentText("书房");
  EXPECT_EQ(seen_text,
            "「主卧」的用途改成了「书房」。\n这间房现有家具会先撤掉，再按新用途重摆（整步可 Ctrl+Z "
            "撤销）。\n只重排这一间，别的房间不动。");
  ASSERT_EQ(calls.size(), 1u);
  // An empty project style reaches the hook as no style at all, which the stub records as "-".
  EXPECT_EQ(calls[0].style, "-");
  EXPECT_TRUE(calls[0].unmarked);  // nothing the fit-out placed: all items go
  EXPECT_EQ(msg(), "已按新用途重排「书房」：撤掉旧的 3 件、新摆 5 件（Ctrl+Z 可撤销）");
  EXPECT_EQ(undo_n(), 2u);  // the use, then the re-layout
  // The use and the re-layout are separate steps, so the first undo brings the furniture back and
  // leaves the new use in place.
  cv().undo();
  EXPECT_EQ(proj().furnitures().size(), 1u);
  EXPECT_EQ(proj().rooms()[0]->room_type, "书房");
  cv().undo();
  EXPECT_EQ(proj().rooms()[0]->room_type, "主卧");
  // Redoes the use alone, so the room is a 书房 with its old furniture when the next use is chosen.
  cv().redo();

  // Two of the three items now count as placed by the fit-out. The question is worded for that
  // case, and the re-layout is told to leave unmarked items alone.
  stats = {2, 3};
  proj().style = "cream";
  answer("重排这间房");
  show_room();
  field<QComboBox>("用途")->setCurrentText("厨房");
  EXPECT_TRUE(seen_text.contains("这间房里的家具是上次「一键装修」生成的"));
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].style, "cream");
  EXPECT_FALSE(calls[1].unmarked);
}

// stats still reports one item for the first change, so it is the pad use that suppresses the
// question; the second change stays silent because the room is empty.
TEST_F(RelayoutTest, NoQuestionForPadsOrEmptyRooms) {
  show_room();
  field<QComboBox>("用途")->setCurrentText("地基");
  stats = {0, 0};
  show_room();
  field<QComboBox>("用途")->setCurrentText("客厅");
  EXPECT_TRUE(sp.asked().empty());
}

// The real fit-out behind the panel: building parts are no furniture of the
// room's use, and the status counts what went and what came.
TEST_F(RelayoutTest, TheFitOutCountsOnlyFurnitureAndReportsWhatItPlaced) {
  // Drops the stubs set in SetUp, so the panel goes back to its own fit-out.
  panel().fitout = {};
  proj().furnitures().clear();
  item("stair", 3000, 2000);
  show_room();
  field<QComboBox>("用途")->setCurrentText("书房");
  EXPECT_TRUE(sp.asked().empty());  // a stair alone asks nothing

  item("user_lamp", 2000, 2000);
  // The auto mark tells fit-out items from the user's own. Only this one may be removed, hence the
  // count of 1 in the message.
  item("old_auto", 4000, 2000)->attrs = Value{{"auto", 1}};
  answer("重排这间房");
  show_room();
  field<QComboBox>("用途")->setCurrentText("次卧");
  EXPECT_TRUE(seen_text.contains("这间房里的家具是上次「一键装修」生成的"));
  const auto r = proj().rooms()[0];
  // Counts the marked items after the re-layout. The old marked one is gone by then, so the number
  // equals what was newly placed.
  const int added = orvu::autogen::room_item_stats(proj(), *r).first;
  EXPECT_GT(added, 0);
  EXPECT_EQ(msg(), QStringLiteral("已按新用途重排「次卧」：撤掉旧的 1 件、新摆 %1 件（Ctrl+Z 可撤销）").arg(added));
  std::vector<std::string> keys;
  // Looks only at the three items placed here, since the choice of new furniture is up to the
  // fit-out.
  for (const auto& f : proj().furnitures())
    if (f->key == "stair" || f->key == "user_lamp" || f->key == "old_auto") keys.push_back(f->key);
  EXPECT_EQ(keys, (std::vector<std::string>{"stair", "user_lamp"}));
}

TEST_F(RoomFormTest, RoomPropertyWritesAreUndoStepsOfTheirOwn) {
  auto r = room();
  show_room();
  field<QSpinBox>("房基高度")->setValue(2000);
  EXPECT_DOUBLE_EQ(orvu::get(entry(*r), "base_h").get<double>(), 2000.0);
  show_room();
  // 95 is snapped to 100 before it is stored, as in the slab table above.
  field<QSpinBox>("楼板厚")->setValue(95);
  EXPECT_DOUBLE_EQ(orvu::get(entry(*r), "slab_h").get<double>(), 100.0);
  show_room();
  field<QSpinBox>("吊顶高度")->setValue(2500);
  EXPECT_EQ(undo_n(), 3u);
  EXPECT_TRUE(win->dirty);

  // Choosing a ceiling kind drops the room's own height.
  show_room();
  auto* kinds = field<QComboBox>("吊顶款式");
  kinds->setCurrentIndex(2);
  const Value& e = entry(*proj().rooms()[0]);
  EXPECT_FALSE(e.contains("ceil_h"));
  // The item data holds the key that is stored; the visible text is only a label.
  const std::string own = kinds->itemData(2).toString().toStdString();
  EXPECT_EQ(orvu::get(e, "ceil").get<std::string>(), own);
  EXPECT_EQ(undo_n(), 4u);

  // The whole-house ceiling is one more step; its undo gives the room's own kind back.
  show_room();
  full("此款式应用到全屋")->click();
  EXPECT_EQ(undo_n(), 5u);
  EXPECT_TRUE(msg().startsWith("全屋吊顶已设为："));
  // Applying to the whole house takes away the room's own choice, so the room follows the project
  // again.
  EXPECT_FALSE(orvu::get(entry(*proj().rooms()[0]), "ceil").is_string());
  cv().undo();
  EXPECT_EQ(orvu::get(entry(*proj().rooms()[0]), "ceil"), own);
  cv().undo();
  // Dropping ceil_h belonged to the step that chose the kind, so undoing that step brings 2500
  // back. The earlier base height stays.
  EXPECT_DOUBLE_EQ(orvu::get(entry(*proj().rooms()[0]), "ceil_h").get<double>(), 2500.0);
  EXPECT_DOUBLE_EQ(orvu::get(entry(*proj().rooms()[0]), "base_h").get<double>(), 2000.0);
}

TEST_F(RoomFormTest, BaseHeightBoxUpdatesNetHeightAndAppliesToEveryStorey) {
  auto r = room();
  // The new storey is a copy of this one and becomes the current one, so set_cur(0) goes back
  // before the form is opened.
  proj().add_floor(true);
  proj().set_cur(0);
  proj().set_room_prop(*proj().rooms()[0], M::RoomProps{.base_h = Value(300.0)});
  for (auto& [k, e] : proj().floors()[1]->room_data.items()) e["base_h"] = 450.0;
  show_room();
  field<QSpinBox>("房基高度")->setValue(600);
  show_room();
  full("此房基应用到全屋")->click();
  EXPECT_EQ(msg(), "全屋房基已设为：600 mm");
  // The value becomes the project default and each room's own base_h is erased on both storeys. An
  // entry left behind, such as the 450 upstairs, would go on overriding the default.
  EXPECT_DOUBLE_EQ(proj().def_base_h, 600.0);
  for (const auto& f : proj().floors())
    for (const auto& [k, e] : f->room_data.items()) EXPECT_FALSE(e.contains("base_h")) << k;
}

// ---- timber-floor section

TEST_F(RoomFormTest, TimberFloorSectionRows) {
  auto r = room();
  show_room();
  auto* on = field<QCheckBox>("木楼");
  ASSERT_TRUE(on);
  EXPECT_FALSE(on->isChecked());
  EXPECT_FALSE(rows().contains("搁栅材料"));
  on->setChecked(true);
  const QStringList sq = rows();
  const int at = static_cast<int>(sq.indexOf("木楼"));
  EXPECT_EQ(sq.mid(at, 11), (QStringList{"木楼", "搁栅材料", "方木截面宽", "方木截面高", "搁栅中距", "木板厚",
                                         "木板宽", "木板长", "楼高", "搁栅长度", "木板下料"}));
  // The checks below index up to at + 14; ASSERT stops the test before a short list is read past
  // its end.
  ASSERT_GT(sq.size(), at + 14);
  EXPECT_TRUE(sq[at + 11].startsWith("自动计算：搁栅 **")) << sq[at + 11].toStdString();
  EXPECT_EQ(sq.mid(at + 12, 3),
            (QStringList{"建造木楼（自动计算搁栅 + 木板）", "此房基应用到全屋", "吊顶款式"}));
  EXPECT_EQ(field<QSpinBox>("楼高")->value(), 2600);
  EXPECT_EQ(undo_n(), 1u);

  proj().set_room_prop(*proj().rooms()[0], M::RoomProps{.wf_pitch = Value(700.0)});
  show_room();
  // The box shows the stored 700 as 600, the top of its range.
  EXPECT_EQ(field<QSpinBox>("搁栅中距")->value(), 600);
  const auto kinds = field<QWidget>("搁栅材料")->findChildren<QRadioButton*>();
  ASSERT_EQ(kinds.size(), 2);
  kinds[1]->setChecked(true);
  EXPECT_EQ(orvu::get(entry(*r), "wf_kind"), "log");
  // A log has one diameter, so a single row replaces the width and height of the squared timber.
  EXPECT_TRUE(rows().contains("圆木梢径"));
  EXPECT_FALSE(rows().contains("方木截面宽"));
  field<QSpinBox>("木板厚")->setValue(20);
  // The deck thickness sits in the nested wf_opt object, while wf_kind is a member of the entry
  // itself.
  EXPECT_DOUBLE_EQ(orvu::get(orvu::get(entry(*r), "wf_opt"), "deck_t").get<double>(), 20.0);
  // Ticking the box, the material and the thickness; the pitch was written past the setters and
  // adds none.
  EXPECT_EQ(undo_n(), 3u);  // one step each, members or not

  full("建造木楼（自动计算搁栅 + 木板）")->click();
  EXPECT_TRUE(msg().startsWith("已建「主卧」木楼：搁栅 ")) << msg().toStdString();
}

TEST(RoomTexts, TimberFloorResultTexts) {
  const auto joists = [](std::initializer_list<double> ws) {
    Value a = Value::array();
    for (double w : ws) a.push_back(Value{{"w", w}});
    return a;
  };
  Value plan{{"kind", "sq"}, {"span", 3600.0}, {"pitch", 400.0},   {"jw", 50.0},
             {"jh", 150.0},  {"deck_t", 18.0}, {"deck_w", 1220.0}, {"deck_l", 2440.0}};
  // All three round to 3680 and so count as one length. The bearing at each end is (3680 - 3600) /
  // 2 = 40.
  plan["joists"] = joists({3680, 3680.4, 3679.6});
  EXPECT_EQ(MW::prop::wf_joist_text(plan), "3680 mm（净跨 3600 + 两端各 40 搁置）");
  // With more than one length, the joists are counted per length, shortest first.
  plan["joists"] = joists({3680, 2480, 3680, 2480, 3680});
  EXPECT_EQ(MW::prop::wf_joist_text(plan), "2×2480 + 3×3680 mm（缺口处断开）");

  Value decks = Value::array();
  // The first 6 of 24 boards are cut, which leaves 18 whole ones.
  for (int i = 0; i < 24; ++i) decks.push_back(Value{{"cut", i < 6}});
  plan["decks"] = decks;
  const Value counts{{"joist_n", 10}, {"deck_n", 24}, {"deck_sheets", 20}};
  EXPECT_EQ(MW::prop::wf_deck_text(plan, counts), "24 块 = 整张 18 + 现场切短 6（1220×2440）");
  // The total thickness is joist height plus deck, 150 + 18 = 168.
  EXPECT_EQ(MW::prop::wf_summary_text(plan, counts),
            "自动计算：搁栅 **10 根**（50×150，中距 400）+ 木板 **24 块**（18 厚，≈20 张）；楼盖总厚 168。");
  plan["kind"] = "log";
  plan["jw"] = 140.0;
  plan["jh"] = 140.0;
  EXPECT_TRUE(MW::prop::wf_summary_text(plan, counts).contains("（φ140，中距 400）"));
  // Odd values from a broken layout read as 0 rather than failing.
  const Value odd{{"joists", Value::array({Value{{"w", "x"}}})}, {"deck_w", nullptr}};
  EXPECT_EQ(MW::prop::wf_deck_text(odd, Value::object()), "0 块 = 整张 0 + 现场切短 0（0×0）");
}

}  // namespace
