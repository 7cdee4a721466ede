#include "journey_user.h"

#include "mainwin/lib_grid.h"
#include "mainwin/side_tabs.h"
#include "models/project.h"
#include "models/records.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace orvu::journeys {

void Journey::SetUp() {
  MwTest::SetUp();
  // The scripted prompts are in place before the window exists, so a question asked while it is
  // being built reaches them too.
  scope_ = std::make_unique<P::ScopedPrompts>(sp);
  open_window();
}

void Journey::TearDown() {
  // Whatever is still unsaved at the end is let go without a question.
  if (win_) win_->_set_dirty(false);
  // The window goes before the prompt scope, so anything it asks while closing is still answered
  // by the script.
  win_.reset();
  scope_.reset();
  MwTest::TearDown();
}

void Journey::open_window() {
  // Clearing the dirty flag lets the old window go without a save question, and it is gone before
  // the new one is built, so a test holds one window at a time.
  if (win_) win_->_set_dirty(false);
  win_.reset();
  win_ = std::make_unique<MW::MainWindow>();
  win_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(win_.get()));
  win_->activateWindow();
  QApplication::setActiveWindow(win_.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(win_.get()));
  // The deferred side-panel fit has run once the canvas has its final size.
  QCoreApplication::processEvents();
  // A new window has a new canvas, so the clock is hooked up again here; its value runs on from
  // the previous window.
  cv().clock = [this] { return clock_; };
}

// ---- the mouse on the plan

QPoint Journey::at(double x, double y) const { return win_->canvas().w2s({x, y}).toPoint(); }

void Journey::move(double x, double y) { QTest::mouseMove(&cv(), at(x, y)); }

void Journey::click(double x, double y, Qt::KeyboardModifiers mods) {
  // Two clicks in a row are thus 1.0 apart on the canvas's clock, however fast the test runs.
  clock_ += 1.0;
  const QPoint p = at(x, y);
  QTest::mouseMove(&cv(), p);
  QTest::mouseClick(&cv(), Qt::LeftButton, mods, p);
}

void Journey::right_click(double x, double y) {
  clock_ += 1.0;
  QTest::mouseClick(&cv(), Qt::RightButton, {}, at(x, y));
}

void Journey::drag(double x0, double y0, double x1, double y1, int steps) {
  clock_ += 1.0;
  const QPoint a = at(x0, y0);
  QTest::mouseMove(&cv(), a);
  QTest::mousePress(&cv(), Qt::LeftButton, {}, a);
  // With 4 steps the pointer passes 1/4, 1/2, 3/4 and the end point; with 0 the loop is skipped
  // and the button is simply released at the end.
  for (int i = 1; i <= steps; ++i) {
    const double t = double(i) / steps;
    QTest::mouseMove(&cv(), at(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t));
  }
  QTest::mouseRelease(&cv(), Qt::LeftButton, {}, at(x1, y1));
}

void Journey::wheel(double x, double y, int notches) {
  const QPointF pos = at(x, y);
  // Qt counts 120 units of angle per wheel notch, so -3 notches send -360.
  QWheelEvent ev(pos, cv().mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QApplication::sendEvent(&cv(), &ev);
}

void Journey::click_path(std::initializer_list<std::pair<double, double>> pts) {
  for (const auto& [x, y] : pts) click(x, y);
}

// ---- keys and text

void Journey::key(int k, Qt::KeyboardModifiers mods) {
  QWidget* w = QApplication::focusWidget();
  QTest::keyClick(w ? w : win_.get(), Qt::Key(k), mods);
}

std::vector<std::string> item_records(models::Project& p) {
  std::vector<std::string> out;
  for (const auto& f : p.furnitures()) out.push_back(f->to_dict().dump());
  // Sorting makes two plans with the same items compare equal whatever order they are stored in;
  // duplicates stay.
  std::sort(out.begin(), out.end());
  return out;
}

void type_into(QWidget* w, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 0x80) {
      QTest::keyClick(w, ch.toLatin1());
    } else {
      // Chinese comes from the input method as committed text.
      QInputMethodEvent ev;
      ev.setCommitString(QString(ch));
      QApplication::sendEvent(w, &ev);
    }
  }
}

void Journey::type(const QString& text) {
  QWidget* w = QApplication::focusWidget();
  // The target is chosen once, so the whole text goes to the widget that had the focus at the
  // start.
  type_into(w ? w : win_.get(), text);
}

// ---- commands

QToolButton* Journey::strip_button(QAction* action) const {
  for (QWidget* strip : {win_->_menu_bar, win_->_menu_bar_l, win_->_menu_bar_r}) {
    if (!strip) continue;
    for (auto* b : strip->findChildren<QToolButton*>())
      if (b->defaultAction() == action) return b;
  }
  return nullptr;
}

void Journey::click_button(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  clock_ += 1.0;
  QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
}

void Journey::click_widget(QWidget* w) {
  ASSERT_NE(w, nullptr);
  clock_ += 1.0;
  QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void Journey::click_row(QTableWidget* table, int row, Qt::KeyboardModifiers mods) {
  ASSERT_NE(table, nullptr);
  ASSERT_TRUE(row >= 0 && row < table->rowCount()) << row;
  QTableWidgetItem* cell = table->item(row, 0);
  ASSERT_NE(cell, nullptr);
  // Scrolling first brings the cell into the viewport, whose coordinates the item's rectangle is
  // given in.
  table->scrollToItem(cell);
  clock_ += 1.0;
  QTest::mouseClick(table->viewport(), Qt::LeftButton, mods, table->visualItemRect(cell).center());
}

void Journey::show_page(QWidget* page) {
  // The libraries on the left have tab buttons of their own; the pages on the right a tab bar.
  if (const int i = win_->right->indexOf(page); i >= 0) {
    QTabBar* bar = win_->right->tabBar();
    clock_ += 1.0;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
    ASSERT_EQ(win_->right->currentWidget(), page);
    return;
  }
  for (auto* tab : win_->left->findChildren<MW::SideTabButton*>()) {
    for (int i = 0; i < win_->left->count(); ++i) {
      // A side button may break its label over lines, so line breaks are dropped before it is
      // compared with the tab's text.
      if (win_->left->widget(i) == page && QString(tab->text()).remove(u'\n') == win_->left->tabText(i)) {
        click_button(tab);
      }
    }
  }
  ASSERT_EQ(win_->left->currentWidget(), page);
}

void Journey::choose_tool(std::string_view mode) {
  const auto it = win_->tool_actions.find(mode);
  ASSERT_NE(it, win_->tool_actions.end()) << mode;
  QToolButton* b = strip_button(it->second);
  ASSERT_NE(b, nullptr) << mode;
  click_button(b);
}

void Journey::command(const QString& text) {
  // The text must match exactly, including a trailing "…"; the strips are searched before the
  // canvas, and the first match is clicked.
  for (QWidget* strip : {win_->_menu_bar, win_->_menu_bar_l, win_->_menu_bar_r}) {
    if (!strip) continue;
    for (auto* b : strip->findChildren<QToolButton*>())
      if (b->defaultAction() && b->defaultAction()->text() == text) return click_button(b);
  }
  // The quick buttons over the canvas.
  for (auto* b : cv().findChildren<QToolButton*>())
    if (b->isVisible() && b->defaultAction() && b->defaultAction()->text() == text) return click_button(b);
  FAIL() << "no strip or canvas button " << text.toStdString();
}

void Journey::menu_entry(QMenu* menu, const QString& entry) {
  ASSERT_NE(menu, nullptr);
  // A click on the menu's button shows it: its entries are brought up to date first.
  Q_EMIT menu->aboutToShow();
  for (QAction* a : menu->actions()) {
    // Part of the entry's text is enough and the first match wins, so the text passed in must not
    // also occur in an earlier entry.
    if (!a->isSeparator() && a->text().contains(entry)) {
      ASSERT_TRUE(a->isEnabled()) << entry.toStdString();
      clock_ += 1.0;
      a->trigger();
      QCoreApplication::processEvents();
      return;
    }
  }
  FAIL() << "no menu entry " << entry.toStdString();
}

void Journey::pick_tile(QWidget* page, const QString& cat, const QString& name) {
  // The page's tab first, as the user brings the library up.
  show_page(page);
  // A failed ASSERT in show_page returns only from show_page, so the failure has to be checked for
  // here.
  if (::testing::Test::HasFatalFailure()) return;
  auto* grid = qobject_cast<MW::_GridBase*>(page);
  ASSERT_NE(grid, nullptr);
  if (!cat.isEmpty()) {
    const int i = grid->cat->findText(cat);
    ASSERT_GE(i, 0) << cat.toStdString();
    grid->cat->setCurrentIndex(i);
  }
  QCoreApplication::processEvents();
  for (const auto& t : grid->_items) {
    // The tooltip holds the whole name, or the name and a line of details.
    const QString tip = t.btn ? t.btn->toolTip() : QString();
    // An empty name takes the first visible tile.
    if (t.btn && name.isEmpty() && t.btn->isVisible()) return click_button(t.btn);
    // The line break after the name keeps a short name from matching a longer one that begins with
    // it.
    if (t.btn && (t.btn->text() == name || tip == name || tip.startsWith(name + u'\n'))) return click_button(t.btn);
  }
  FAIL() << "no tile " << name.toStdString();
}

void Journey::answer_dialog(std::function<void(QDialog&)> work) {
  answer(P::ScriptedPrompts::DialogFn([work = std::move(work)](QDialog& d) {
    // Rejected is the result unless the work sets another: a dialog it accepts is hidden and keeps
    // Accepted, while one still open afterwards is rejected below.
    d.setResult(QDialog::Rejected);
    d.show();
    if (!QTest::qWaitForWindowExposed(&d)) ADD_FAILURE() << "the dialog did not show";
    work(d);
    if (d.isVisible()) d.reject();
    // The window under it is active again, as after a modal run.
    if (QWidget* top = d.parentWidget() ? d.parentWidget()->window() : nullptr) {
      top->activateWindow();
      QApplication::setActiveWindow(top);
      if (!QTest::qWaitForWindowActive(top)) ADD_FAILURE() << "the window did not come back";
    }
    return d.result();
  }));
}

P::ScriptedPrompts::Asked Journey::last_asked() const {
  // Before anything has been asked this gives an empty record, so a comparison fails instead of
  // reading past an empty list.
  return sp.asked().empty() ? P::ScriptedPrompts::Asked{} : sp.asked().back();
}

void Journey::expect_responsive() {
  const QImage shot = win_->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  EXPECT_GT(shot.width(), 0);
  // A click far outside the plan clears any selection: the canvas took it.
  QSignalSpy picked(&cv(), &C::Canvas::selection_changed);
  const QPoint corner(cv().width() - 20, cv().height() - 20);
  clock_ += 1.0;
  QTest::mouseClick(&cv(), Qt::LeftButton, {}, corner);
  // Exactly one signal is expected: none means the click was not handled, more than one that it
  // was reported twice.
  EXPECT_EQ(picked.count(), 1);
}

}  // namespace orvu::journeys
