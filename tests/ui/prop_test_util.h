/*
 * Takes a test from a record to the text the panel shows for it. The builders append to the
 * project directly and push no undo step; show sets the canvas selection and refreshes the panel;
 * rows, field and full then read the form back. Pointers from field and full belong to the form of
 * that moment and must not be used once the panel has rebuilt it.
 */
#pragma once
// A window fixture for the property panel tests: a fresh main window, plan
// records built field by field, and readers of the panel's current rows.

#include "mainwin/main_window.h"
#include "mainwin/property_panel.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "models/records.h"
#include "mw_test_util.h"
#include "prompts/prompts.h"
#include "support/plan_records.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QStatusBar>

#include <memory>
#include <string>

namespace MW = orvu::mainwin;
namespace M = orvu::models;
using orvu::Value;
using Sel = orvu::canvas::SelectionRef;

class PropTest : public MwTest {
 protected:
  void SetUp() override {
    MwTest::SetUp();
    win = std::make_unique<MW::MainWindow>();
  }
  void TearDown() override {
    // The window is destroyed before the base class cleans up, the reverse of SetUp.
    win.reset();
    MwTest::TearDown();
  }

  MW::_PropertyPanel& panel() { return *win->panel_prop; }
  M::Project& proj() { return win->project; }
  orvu::canvas::Canvas& cv() { return win->canvas(); }
  std::size_t undo_n() { return cv()._undo.size(); }
  QString msg() { return win->statusBar()->currentMessage(); }

  std::shared_ptr<M::Wall> wall(double x1, double y1, double x2, double y2, double thick = 200.0) {
    auto w = orvu::test::make_wall(x1, y1, x2, y2, proj().new_uid("w"), thick);
    proj().walls().push_back(w);
    // The wall is added behind the project's back, so the rooms derived from the walls have to be
    // dropped by hand.
    proj().invalidate_rooms();
    return w;
  }
  std::shared_ptr<M::Opening> opening(const std::shared_ptr<M::Wall>& w, const std::string& kind, double s,
                                      double width) {
    auto o = std::make_shared<M::Opening>();
    o->kind = kind;
    o->s = s;
    o->width = width;
    o->uid = proj().new_uid("op");
    w->openings.push_back(o);
    return o;
  }
  // Only key, position and uid are set; a test that depends on the size assigns w, d or h itself.
  std::shared_ptr<M::FurnitureItem> item(const std::string& key, double cx = 0.0, double cy = 0.0) {
    auto f = std::make_shared<M::FurnitureItem>();
    f->key = key;
    f->cx = cx;
    f->cy = cy;
    f->uid = proj().new_uid("f");
    proj().furnitures().push_back(f);
    return f;
  }

  // Selects and shows a record.
  void show(const Sel& sel) {
    // The selection is set first, so that canvas and panel agree on the record when the form is
    // built.
    cv().selection = sel;
    panel().refresh(sel);
  }
  void show_wall(const std::shared_ptr<M::Wall>& w) { show(Sel{"wall", w->uid}); }
  void show_op(const std::shared_ptr<M::Wall>& w, const std::shared_ptr<M::Opening>& o) {
    // An opening is found through its wall, so both uids are given and the field that holds the
    // uid of other records stays empty.
    show(Sel{"opening", "", w->uid, o->uid});
  }
  void show_item(const std::shared_ptr<M::FurnitureItem>& f) { show(Sel{"furniture", f->uid}); }

  // The label text of each row, or for a full-width row its widget's text.
  QStringList rows() {
    QStringList out;
    auto* form = panel().form;
    for (int i = 0; i < form->rowCount(); ++i) {
      QWidget* w = nullptr;
      if (auto* li = form->itemAt(i, QFormLayout::LabelRole)) w = li->widget();
      if (!w)
        if (auto* fi = form->itemAt(i, QFormLayout::SpanningRole)) w = fi->widget();
      if (!w)
        if (auto* fi = form->itemAt(i, QFormLayout::FieldRole)) w = fi->widget();
      // A row without a widget adds an empty string, so list positions match the form's row
      // numbers.
      out << text_of(w);
    }
    return out;
  }
  static QString text_of(QWidget* w) {
    // The wrapping widgets are tried before the general button case, so that their full text is
    // compared.
    if (auto* b = dynamic_cast<MW::WrapButton*>(w)) return b->fullText();
    if (auto* c = dynamic_cast<MW::WrapCheck*>(w)) return c->fullText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    // A widget without text reads as its class name, which makes an unexpected row recognisable in
    // a failure.
    return w ? QStringLiteral("<%1>").arg(w->metaObject()->className()) : QString();
  }
  // The field widget of the row labelled `label` (null when none).
  template <class T = QWidget>
  T* field(const QString& label) {
    // The first matching label wins. Null also comes back when the field widget is not a T, so it
    // can mean a wrong type as well as a missing row.
    auto* form = panel().form;
    for (int i = 0; i < form->rowCount(); ++i) {
      auto* li = form->itemAt(i, QFormLayout::LabelRole);
      if (li && li->widget() && text_of(li->widget()) == label)
        if (auto* fi = form->itemAt(i, QFormLayout::FieldRole)) return qobject_cast<T*>(fi->widget());
    }
    return nullptr;
  }
  // The full-width widget whose text is `text`.
  template <class T = QAbstractButton>
  T* full(const QString& text) {
    // Only spanning rows are searched; a label with the same text beside a field is not found.
    auto* form = panel().form;
    for (int i = 0; i < form->rowCount(); ++i)
      if (auto* fi = form->itemAt(i, QFormLayout::SpanningRole))
        if (fi->widget() && text_of(fi->widget()) == text) return qobject_cast<T*>(fi->widget());
    return nullptr;
  }

  // The order of these members matters: scope is built from sp, and destruction runs backwards, so
  // the window goes first, then the scope, then the script.
  orvu::prompts::ScriptedPrompts sp;
  orvu::prompts::ScopedPrompts scope{sp};
  std::unique_ptr<MW::MainWindow> win;
};
