/*
 * Checks the frame of the property panel: which form a selection brings up, how the old form gives
 * way to the new one, and what the row builders do when called directly. Tests call refresh and
 * then look at the panel's form, body and scroll area. A replaced form is deleted through Qt's
 * deferred deletion, so tests that need it gone deliver those events themselves.
 */
#include "prop_test_util.h"

#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

#include <vector>

namespace {

// Answers colour dialogs and keeps the colour each one opened on.
class ColorPrompts : public orvu::prompts::ScriptedPrompts {
 public:
  std::vector<QColor> initial;
  std::optional<QColor> get_color(QWidget* p, const QString& title, const QColor& start) override {
    // Noted before the scripted answer is fetched, so a dialog that ends as cancelled is counted
    // too.
    initial.push_back(start);
    return ScriptedPrompts::get_color(p, title, start);
  }
};

}  // namespace

TEST_F(PropTest, RefreshDispatchesOnKind) {
  panel().refresh(std::nullopt);
  EXPECT_TRUE(rows().contains("方案名称"));
  for (const Sel& s : {Sel{"free", "x"}, Sel{"dim", "x"}, Sel{}}) {
    panel().refresh(s);
    EXPECT_EQ(panel().form->rowCount(), 0) << s.kind;
  }
  // Objects that are gone show the project form.
  for (const Sel& s : {Sel{"wall", "nope"}, Sel{"opening", "", "nope", "x"}, Sel{"furniture", "nope"},
                       Sel{"room", "", "", "", 5}, Sel{"text", "nope"}}) {
    panel().refresh(s);
    EXPECT_TRUE(rows().contains("方案名称")) << s.kind;
  }
}

TEST_F(PropTest, OldFormIsDetachedAtOnceAndDeletedLater) {
  panel().refresh(std::nullopt);
  QPointer<QWidget> old = panel().body;
  panel().refresh(std::nullopt);
  ASSERT_TRUE(old);
  // The old body has no parent but is still alive here; it goes only when the DeferredDelete event
  // is delivered below, which clears the QPointer.
  EXPECT_EQ(old->parent(), nullptr);
  EXPECT_EQ(panel().scroll->widget(), panel().body);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(old);
}

TEST_F(PropTest, TextFittingPassLowersLabelWidths) {
  panel().refresh(std::nullopt);
  auto* lab = qobject_cast<QLabel*>(panel().form->itemAt(1, QFormLayout::LabelRole)->widget());
  // The label still has its build width right after refresh. It drops to 0 once events are
  // processed, so the fitting pass is queued and not part of refresh.
  EXPECT_EQ(lab->minimumWidth(), 56);
  QCoreApplication::processEvents();
  EXPECT_EQ(lab->minimumWidth(), 0);
  for (auto* c : panel().body->findChildren<QComboBox*>()) EXPECT_EQ(c->minimumContentsLength(), 6);
}

TEST_F(PropTest, RowBuilders) {
  // This kind gives a form without rows, so the rows built below are the only ones.
  panel().refresh(Sel{"dim"});
  std::vector<QVariant> picked;
  // "zz" matches no entry: the first one is chosen, and the callback stays silent until the index
  // changes later.
  auto* cb = panel()._combo_row("c", {{"a", "x"}, {"b", "y"}}, QString("zz"),
                                [&](const QVariant& d) { picked.push_back(d); });
  EXPECT_EQ(cb->currentIndex(), 0);
  EXPECT_TRUE(picked.empty());
  cb->setCurrentIndex(1);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0].toString(), "y");

  const int n = panel().form->rowCount();
  auto* b = panel()._btn("t");
  EXPECT_EQ(panel().form->rowCount(), n);
  b->click();  // no callback: nothing happens

  EXPECT_EQ(panel()._note("n")->styleSheet(), "color:#888;");
  EXPECT_TRUE(panel()._note("<span style='color:red'>n</span>", "")->styleSheet().isEmpty());
}

TEST_F(PropTest, ColourRowAlwaysOpensOnItsBuildColour) {
  ColorPrompts cp;
  orvu::prompts::ScopedPrompts s(cp);
  panel().refresh(Sel{"dim"});
  std::vector<QString> got;
  // An empty colour is drawn as #CCCCCC, which is also the colour the dialog opens on.
  auto* b = panel()._color_row("色", "", [&](const QString& c) { got.push_back(c); });
  EXPECT_TRUE(b->styleSheet().contains("#CCCCCC"));
  cp.answer(QColor("#112233"));
  b->click();
  EXPECT_TRUE(b->styleSheet().contains("#112233"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0], "#112233");
  b->click();  // cancelled
  ASSERT_EQ(cp.initial.size(), 2u);
  EXPECT_EQ(cp.initial[0], QColor("#CCCCCC"));
  // The second dialog still opens on the build colour although the button already shows #112233.
  // Cancelling it calls no setter and leaves the button as it was.
  EXPECT_EQ(cp.initial[1], QColor("#CCCCCC"));
  EXPECT_EQ(got.size(), 1u);
  EXPECT_TRUE(b->styleSheet().contains("#112233"));
}

TEST_F(PropTest, SetterRebuildingFromItsOwnSignalLeavesTheControlAlive) {
  auto w = wall(0, 0, 4000, 0);
  show_wall(w);
  auto* thick = field<QSpinBox>("墙厚");
  QPointer<QSpinBox> guard(thick);
  // The box is still emitting when its form is replaced, so deleting it at once would destroy the
  // sender in the middle of its own signal.
  thick->setValue(240);  // the setter rebuilds the panel inside this signal
  EXPECT_TRUE(guard);
  EXPECT_DOUBLE_EQ(w->thick, 240.0);
  EXPECT_NE(field<QSpinBox>("墙厚"), thick);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(guard);
}
