/*
 * Shows one form for the current selection and turns what the user enters into undoable edits of
 * the model. refresh either keeps the form on show or has _new_form make an empty container, which
 * the builder chosen by selection kind fills through the row builders. The controls made here call
 * back through _safe, so a callback runs as a canvas command. Setters then use _edit, which takes
 * an undo snapshot, applies the change and, for plan edits, regenerates and calls the window's
 * change handler, which leads back to refresh.
 */
#include "mainwin/property_panel.h"

#include "mainwin/main_window.h"
#include "mainwin/wrap_buttons.h"
#include "models/project.h"
#include "prompts/prompts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

namespace orvu::mainwin {

_PropertyPanel::_PropertyPanel(MainWindow& w) : QWidget(nullptr), win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(6, 6, 6, 6);
  scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _new_form();
  lay->addWidget(scroll, 1);
}

models::Project& _PropertyPanel::project() { return win.project; }
canvas::Canvas& _PropertyPanel::cv() { return win.canvas(); }

// Clears the keep data first, so a form whose builder never calls _keep_while is rebuilt on the
// next refresh. The old container is taken out before setWidget, because setWidget would delete it
// at once, possibly under a running handler.
void _PropertyPanel::_new_form() {
  _built_for.reset();
  _reads_same = nullptr;
  QWidget* old = scroll->takeWidget();
  body = new QWidget;
  form = new QFormLayout(body);
  form->setContentsMargins(6, 8, 6, 8);
  form->setHorizontalSpacing(10);
  form->setVerticalSpacing(9);
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setFormAlignment(Qt::AlignTop | Qt::AlignLeft);
  form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
  form->setRowWrapPolicy(QFormLayout::WrapLongRows);
  scroll->setWidget(body);
  if (old) {
    // The form going away writes nothing more: a control of it that still
    // has the focus would hand its old value over again when it loses it
    // (after an undo, that would redo the step at once).
    if (QWidget* f = QApplication::focusWidget(); f && old->isAncestorOf(f)) {
      const QSignalBlocker quiet(f);
      f->clearFocus();
    }
    // Often reached from a signal of a control inside `old`: that control
    // must outlive its handler, so the container goes later.
    old->setParent(nullptr);
    old->deleteLater();
  }
}

// The table is created on the first call and shared by all panels. It is handed out by mutable
// reference, so an entry added later is seen by the next refresh, and the first entry with a
// matching kind wins.
std::vector<std::pair<std::string, _PropertyPanel::FormFn>>& _PropertyPanel::form_table() {
  static std::vector<std::pair<std::string, FormFn>> table{
      {"wall", &_PropertyPanel::_form_wall},     {"opening", &_PropertyPanel::_form_opening},
      {"furniture", &_PropertyPanel::_form_furn}, {"room", &_PropertyPanel::_form_room},
      {"text", &_PropertyPanel::_form_text},
  };
  return table;
}

void _PropertyPanel::refresh(const std::optional<Sel>& sel) {
  shown = sel;
  ++refreshes;
  if (sel && _keeps_form(*sel)) {
    // As a new form would stand: scrolled to the top.
    scroll->verticalScrollBar()->setValue(0);
    scroll->horizontalScrollBar()->setValue(0);
    return;
  }
  // It points into the form about to be dropped, so it must be cleared before that form goes; only
  // a project form has reason to set it again.
  name_edit = nullptr;
  _new_form();
  // Queued before the rows exist but run from the event loop, so it sees the finished form even
  // when a builder returns early or throws.
  QTimer::singleShot(0, this, [this] { _adapt_texts(); });
  try {
    if (!sel) {
      _form_none(project());
      return;
    }
    for (const auto& [kind, fn] : form_table()) {
      if (sel->kind == kind) {
        (this->*fn)(*sel);
        return;
      }
    }
  } catch (const std::exception& e) {
    // A form that cannot be built leaves the rows made so far; the panel stays usable.
    std::fprintf(stderr, "property panel: %s\n", e.what());
  }
}

// Needs the same selection, an unchanged model reading and unchanged controls. The last test
// matters when a box holds text the model did not take: the model reads the same, but the form is
// rebuilt to show the real value. An exception while comparing counts as a difference.
bool _PropertyPanel::_keeps_form(const Sel& sel) const {
  if (!body || !_reads_same || _built_for != sel) return false;
  try {
    return _reads_same() && _form_state() == _built_state;
  } catch (const std::exception&) {
    return false;
  }
}

// Call this after the last row is added: the control state is recorded here, and a control added
// later would make every comparison fail.
void _PropertyPanel::_keep_while(const Sel& sel, std::function<bool()> same) {
  _built_for = sel;
  _reads_same = std::move(same);
  _built_state = _form_state();
}

// The search is recursive, so a spin box also contributes its inner line edit; that does no harm,
// as both lists are gathered the same way. A colour button carries its colour only in its style
// sheet, hence the sheet is part of the state.
QStringList _PropertyPanel::_form_state() const {
  QStringList out;
  for (QWidget* c : body->findChildren<QWidget*>()) {
    if (auto* s = qobject_cast<QAbstractSpinBox*>(c)) out << s->text();
    else if (auto* e = qobject_cast<QLineEdit*>(c)) out << e->text();
    else if (auto* b = qobject_cast<QComboBox*>(c)) out << QString::number(b->currentIndex());
    else if (auto* b = qobject_cast<QAbstractButton*>(c)) out << (b->isChecked() ? u"1" : u"0") + b->styleSheet();
  }
  return out;
}

// Horizontal scrolling is off, so a wide control would be cut; minimum widths are dropped,
// including the 56 pixels _row gives its labels. None of this alters what _form_state records.
void _PropertyPanel::_adapt_texts() {
  if (!body) return;
  for (auto* l : body->findChildren<QLabel*>()) {
    l->setWordWrap(true);
    l->setMinimumWidth(0);
  }
  for (auto* c : body->findChildren<QComboBox*>()) {
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(6);
    c->setMinimumWidth(0);
  }
  for (auto* e : body->findChildren<QLineEdit*>()) e->setMinimumWidth(0);
  for (auto* s : body->findChildren<QSpinBox*>()) {
    s->setMinimumWidth(0);
    s->setAlignment(Qt::AlignRight);
  }
}

// ---- row builders

void _PropertyPanel::_row(const QString& name, QWidget* widget) {
  auto* lab = new QLabel(name);
  lab->setWordWrap(true);
  lab->setMinimumWidth(56);
  form->addRow(lab, widget);
}

void _PropertyPanel::_full(QWidget* w) { form->addRow(w); }

QComboBox* _PropertyPanel::_combo_row(const QString& name, const ComboItems& items, const QVariant& cur,
                                      std::function<void(const QVariant&)> on_pick) {
  auto* cb = new QComboBox;
  for (const auto& [text, data] : items) cb->addItem(text, data);
  const int i = cb->findData(cur);
  // A value that is not among the items shows the first one. The signals are connected further
  // down, so this writes nothing to the model.
  cb->setCurrentIndex(i >= 0 ? i : 0);
  // The panel is narrow on a laptop: a long entry is cut in the box, so the
  // tooltip holds it whole.
  cb->setToolTip(cb->currentText());
  QObject::connect(cb, &QComboBox::currentTextChanged, cb, [cb](const QString& t) { cb->setToolTip(t); });
  QObject::connect(cb, &QComboBox::currentIndexChanged, cb,
                   _safe1<int>([cb, on_pick = std::move(on_pick)](int) {
                     if (on_pick) on_pick(cb->currentData());
                   }));
  _row(name, cb);
  return cb;
}

QPushButton* _PropertyPanel::_color_row(const QString& name, const QString& cur,
                                        std::function<void(const QString&)> cb) {
  auto* b = new QPushButton;
  b->setFixedSize(52, 20);
  b->setToolTip(QStringLiteral("点击改颜色"));
  const QString start = cur.isEmpty() ? QStringLiteral("#CCCCCC") : cur;
  const auto paint = [b](const QString& c) {
    b->setStyleSheet(QStringLiteral("background:%1;border:1px solid #777;").arg(c));
  };
  paint(start);
  QObject::connect(b, &QPushButton::clicked, b, _safe([this, b, start, paint, cb = std::move(cb)] {
                     const auto c = prompts::prompts().get_color(this, QStringLiteral("选择颜色"), QColor(start));
                     // A cancelled dialog leaves both the swatch and the model as they were.
                     if (!c || !c->isValid()) return;
                     paint(c->name());
                     if (cb) cb(c->name());
                   }));
  _row(name, b);
  return b;
}

void _PropertyPanel::_title(const QString& t) {
  auto* l = new QLabel(QStringLiteral("<b>") + t + QStringLiteral("</b>"));
  l->setWordWrap(true);
  form->addRow(l);
}

QLabel* _PropertyPanel::_note(const QString& text, const QString& css) {
  auto* l = new QLabel(text);
  l->setWordWrap(true);
  l->setMinimumWidth(0);
  if (!css.isEmpty()) l->setStyleSheet(css);
  form->addRow(l);
  return l;
}

// Without a callback the button is left unconnected, for the caller to wire.
WrapButton* _PropertyPanel::_btn(const QString& text, std::function<void()> on_click) {
  auto* b = new WrapButton(text);
  if (on_click) QObject::connect(b, &QPushButton::clicked, b, _safe(std::move(on_click)));
  return b;
}

// ---- edit cycle

void _PropertyPanel::_edit(const std::function<void()>& change, Reach reach) {
  auto& c = cv();
  // The snapshot has to precede the change, or undo would return to the changed state.
  c._push();
  try {
    change();
  } catch (...) {
    // The project goes back to the snapshot and the undo entry disappears, then the exception
    // travels on to the command that runs the edit.
    _withdraw(true);
    throw;
  }
  if (reach == Reach::settings) {
    win._set_dirty(true);
    return;
  }
  // Regeneration comes first, because the change handler refreshes this panel and should read the
  // regenerated plan.
  c._regenerate();
  win._on_changed();
}

void _PropertyPanel::_withdraw(bool restore) {
  auto& c = cv();
  if (c._undo.empty()) return;
  // Moved out before the pop, which would otherwise destroy the snapshot that _restore needs.
  const Value snap = std::move(c._undo.back());
  c._undo.pop_back();
  if (restore) c._restore(snap);
}

// Nothing runs here; the canvas is looked up when the returned callback fires.
std::function<void()> _PropertyPanel::_safe(std::function<void()> fn) {
  return [this, fn = std::move(fn)] { cv().command(QStringLiteral("修改属性"), fn); };
}

void _PropertyPanel::_status(const QString& text, int ms) { win.statusBar()->showMessage(text, ms); }

}  // namespace orvu::mainwin
