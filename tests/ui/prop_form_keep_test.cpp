// Door, window and beam forms that stay over a refresh must be the forms a
// fresh panel builds; a refresh after an unrelated change leaves the form in
// use as it is, focus and text cursor included.

#include "prop_keep_util.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <random>

namespace {

// A pattern image of `w` x `h` pixels at `path`.
void write_image(const QString& path, int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  // The red part follows the width, so a rewrite at another width changes the colour as well as
  // the size: 8 gives 40 * 8 % 256 = 64 and 9 gives 104.
  img.fill(qRgb(40 * w % 256, 90, 140));
  // A failed ASSERT leaves this helper only; the calling test records the failure and runs on.
  ASSERT_TRUE(img.save(path, "PNG"));
}

}  // namespace

// Makes 200 random edits and calls after_change after each one. That runs the window's change
// handler, counts the form as kept when the body pointer is unchanged, and compares every control
// with a panel built from nothing. A form kept although something it shows has changed therefore
// fails at the step that caused it.
TEST_F(PropKeepTest, KeptOpeningAndBeamFormsReadAsFreshOnes) {
  QTemporaryDir tmp;
  const QString img = tmp.filePath(QStringLiteral("curtain.png"));
  write_image(img, 8, 8);
  auto host = wall(0, 0, 5000, 0);
  auto side = wall(5000, 0, 5000, 4000);
  auto far = wall(20000, 0, 24000, 0);
  auto win_op = opening(host, "window", 600, 1500);
  auto door = opening(side, "door", 800, 900);
  auto beam = item("beam", 2500, 100);
  // The fixed seed gives the same engine output on every run, so a failing step can be reached
  // again with the same build.
  std::mt19937 rng(11);
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const Sel sels[] = {Sel{"opening", "", host->uid, win_op->uid}, Sel{"opening", "", side->uid, door->uid},
                      Sel{"furniture", beam->uid}};
  show(sels[0]);
  int kept = 0, rebuilt = 0;
  for (int step = 0; step < 200; ++step) {
    // Drawn at every step and independently of the selection, so an edit often hits an opening
    // that is not on show.
    auto& op = pick(2) ? *win_op : *door;
    std::string what;
    // pick(16) gives 0 to 15; 15 has no case of its own and lands in the default, a refresh with
    // nothing changed.
    switch (pick(16)) {
      case 0:
        // The second branch gives 900, 900.4 or 900.8: records that differ by less than the whole
        // millimetres a QSpinBox can hold.
        op.width = pick(2) ? 1500.0 : 900.0 + pick(3) * 0.4;
        what = "opening width";
        break;
      case 1:
        op.height = pick(2) ? 2100.0 : 1800.0;
        op.bottom = pick(2) ? 0.0 : 900.0;
        what = "opening height";
        break;
      case 2:
        op.swing_deg = pick(2) ? 90.0 : 45.0;
        op.outswing = pick(2) == 0;
        what = "swing";
        break;
      case 3:
        // The style follows the kind of the opening drawn, so a door never gets a window variant
        // or the other way round.
        op.variant = pick(2) ? std::string() : op.kind == "door" ? "door_slide" : "window_slide";
        what = "style";
        break;
      case 4:
        op.decor = pick(2) ? Value::object()
                           : Value{{"curtain", true}, {"curtain_type", pick(2) ? "blind" : "cloth"}, {"casing", pick(2) == 0}};
        what = "opening decor";
        break;
      case 5:
        // gone.png is never written, so half of the draws name an image that cannot be loaded.
        op.decor["curtain_tex"] = pick(2) ? img.toStdString() : tmp.filePath("gone.png").toStdString();
        what = "curtain image";
        break;
      case 6:
        // No record changes here, only the file behind a path that may be in use, now 8 to 11
        // pixels wide. Comparing records alone would not notice it.
        write_image(img, 8 + pick(4), 8);
        what = "image file rewritten";
        break;
      case 7:
        host->height = pick(2) ? 3000.0 : 2600.0;
        // Two draws in three give 0, the third an end height of 2000.
        host->h2 = pick(3) ? 0.0 : 2000.0;
        what = "host wall heights";
        break;
      case 8:
        host->thick = pick(2) ? 200.0 : 240.0;
        what = "host wall thickness";
        break;
      case 9:
        proj().decor = pick(2) ? Value::object() : Value{{"casing", true}, {"sill", pick(2) == 0}};
        what = "project decor";
        break;
      case 10:
        // The length grows on each visit, so this edit is never a repeat of the old value. The
        // wall starts 15 m from the others.
        far->x2 = far->x2.value() + 100.0;
        far->y1 = pick(2) ? 0.0 : 50.0;
        what = "unrelated wall";
        break;
      case 11:
        beam->rot = pick(2) ? 0.0 : 90.0;
        beam->w = pick(2) ? std::optional<M::Num>() : std::optional<M::Num>(4000.0);
        what = "beam record";
        break;
      case 12:
        beam->attrs = pick(2) ? Value::object() : Value{{"below", pick(2) ? "wall" : "none"}, {"mat", "oak"}};
        what = "beam attributes";
        break;
      case 13:  // the beam over the host wall or off it: the walls below change
        beam->cy = pick(2) ? 100.0 : 1500.0;
        what = "beam moved";
        break;
      case 14:
        // May draw the selection already on show. The fresh panel in as_fresh reads this same
        // field, so both sides describe the same object.
        cv().selection = sels[pick(3)];
        what = "another selection";
        break;
      default:
        what = "nothing";
        break;
    }
    ASSERT_TRUE(after_change(kept, rebuilt)) << "step " << step << " (" << what << ")";
  }
  // Both outcomes must be frequent. A panel that rebuilt every time would match the fresh one
  // trivially, and the comparison would then say nothing about kept forms.
  EXPECT_GT(kept, 30);
  EXPECT_GT(rebuilt, 30);
}

TEST_F(PropKeepTest, AFormInUseStaysOverAnUnrelatedChange) {
  // Qt reports a focus widget only for an active window, so the window is shown and activated
  // before any focus check.
  win->show();
  QApplication::setActiveWindow(win.get());
  auto host = wall(0, 0, 5000, 0);
  auto far = wall(20000, 0, 24000, 0);
  auto op = opening(host, "window", 600, 1500);
  auto beam = item("beam", 2500, 100);
  struct Case {
    Sel sel;
    QString box;                       // the box used
    std::function<void()> change;      // of the record on show
    int shown;                         // what the box must then show
  };
  const Case cases[] = {
      {Sel{"opening", "", host->uid, op->uid}, QStringLiteral("宽度"), [&] { op->width = 1200.0; }, 1200},
      {Sel{"furniture", beam->uid}, QStringLiteral("旋转"), [&] { beam->rot = 30.0; }, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box.toStdString());
    show(c.sel);
    QApplication::processEvents();
    QWidget* body = panel().body;
    auto* box = field<QSpinBox>(c.box);
    ASSERT_TRUE(box);
    box->setFocus();
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_TRUE(line);
    // Position 1 lies inside the number, away from both ends, so a rewritten text or a new
    // selection would be likely to move it.
    line->setCursorPosition(1);
    // Either the box or its inner line edit may be reported as focused, so both are accepted and
    // the one found here is compared after the refresh.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == box || focus == line) << (focus ? focus->metaObject()->className() : "none");

    // Another wall moved and another item added: the same widgets, focus and cursor.
    far->x2 = far->x2.value() + 500.0;
    item("pillar", 9000, 9000);
    proj().invalidate_rooms();
    win->_on_changed();
    EXPECT_EQ(panel().body, body);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    EXPECT_EQ(line->cursorPosition(), 1);

    // The record on show changed: built again, with the new value.
    c.change();
    win->_on_changed();
    // A different body pointer means a rebuilt form. The box is then looked up again by its label,
    // because the earlier pointer belongs to the replaced form.
    EXPECT_NE(panel().body, body);
    EXPECT_EQ(field<QSpinBox>(c.box)->value(), c.shown);
    EXPECT_TRUE(as_fresh());
  }
}
