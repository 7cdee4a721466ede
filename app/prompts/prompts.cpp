/*
 * Asks the user modal questions through Qt dialogs, or answers them from a prepared queue. Code
 * that needs an answer calls prompts(), which returns the object installed by the innermost
 * ScopedPrompts, or a static Qt-backed one when none is installed. The Qt methods hold a
 * GiveFocusBack while the box is open and turn a cancel into nullopt, false, an empty result or
 * the escape index. The scripted methods log each question and take answers from the front of the
 * queue, so a script must list them in the order they are asked.
 */
#include "prompts/prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace orvu::prompts {

namespace {

Prompts& qt_prompts() {
  static Prompts p;
  return p;
}

// Not owned; null means the Qt-backed object is in use.
Prompts* current = nullptr;

// Without a window manager nobody hands the keyboard back to the window a
// modal box was opened from once the box closes (its shortcuts would then do
// nothing until a click): that window takes it back itself.
class GiveFocusBack {
 public:
  // Both widgets are noted before the box opens, since the box takes the focus once shown. With no
  // parent, the active window stands in. The guard must therefore be declared before the dialog
  // call in each method.
  explicit GiveFocusBack(QWidget* parent)
      : window_(parent ? parent->window() : QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
  ~GiveFocusBack() {
    // A window that was closed or destroyed while the box was open is left alone.
    if (!window_ || !window_->isVisible()) return;
    window_->activateWindow();
    // The widget may have been moved to another window meanwhile, and focusing it there would not
    // serve the window just activated.
    if (focus_ && focus_->window() == window_) focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
  GiveFocusBack(const GiveFocusBack&) = delete;
  GiveFocusBack& operator=(const GiveFocusBack&) = delete;

 private:
  // A modal box runs an event loop in which either widget can be deleted; QPointer then reads null
  // instead of dangling.
  QPointer<QWidget> window_, focus_;
};

}  // namespace

// The ok flag tells an accepted empty text, returned as an empty string, from a cancel, returned
// as nullopt.
std::optional<QString> Prompts::get_text(QWidget* parent, const QString& title, const QString& label,
                                         const QString& text) {
  const GiveFocusBack back(parent);
  bool ok = false;
  const QString got = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
  if (!ok) return std::nullopt;
  return got;
}

std::optional<double> Prompts::get_double(QWidget* parent, const QString& title, const QString& label, double value,
                                          double lo, double hi, int decimals) {
  const GiveFocusBack back(parent);
  bool ok = false;
  const double got = QInputDialog::getDouble(parent, title, label, value, lo, hi, decimals, &ok);
  if (!ok) return std::nullopt;
  return got;
}

// With editable set, the returned text may be one the user typed, so it need not occur in items.
std::optional<QString> Prompts::get_item(QWidget* parent, const QString& title, const QString& label,
                                         const QStringList& items, int current_index, bool editable) {
  const GiveFocusBack back(parent);
  bool ok = false;
  const QString got = QInputDialog::getItem(parent, title, label, items, current_index, editable, &ok);
  if (!ok) return std::nullopt;
  return got;
}

// No is the default button, so a plain Enter declines. Anything other than Yes, including closing
// the box, gives false. Use confirm() where Enter should accept.
bool Prompts::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
  const GiveFocusBack back(parent);
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
         QMessageBox::Yes;
}

void Prompts::inform(QWidget* parent, const QString& title, const QString& text) {
  const GiveFocusBack back(parent);
  QMessageBox::information(parent, title, text);
}

void Prompts::warn(QWidget* parent, const QString& title, const QString& text) {
  const GiveFocusBack back(parent);
  QMessageBox::warning(parent, title, text);
}

// A cancel comes back as an empty string; the same holds for save_file() and pick_folder().
QString Prompts::open_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
  const GiveFocusBack back(parent);
  return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString Prompts::save_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
  const GiveFocusBack back(parent);
  return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString Prompts::pick_folder(QWidget* parent, const QString& caption, const QString& dir) {
  const GiveFocusBack back(parent);
  return QFileDialog::getExistingDirectory(parent, caption, dir);
}

std::optional<QColor> Prompts::get_color(QWidget* parent, const QString& title, const QColor& initial) {
  const GiveFocusBack back(parent);
  const QColor got = QColorDialog::getColor(initial, parent, title);
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!got.isValid()) return std::nullopt;
  return got;
}

QStringList Prompts::open_files(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) {
  const GiveFocusBack back(parent);
  return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

// Differs from ask_yes_no() only in its default button: here Enter accepts.
bool Prompts::confirm(QWidget* parent, const QString& title, const QString& text) {
  const GiveFocusBack back(parent);
  return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) ==
         QMessageBox::Yes;
}

// Returns the index into buttons of the one pressed, or escape when the box is dismissed. An
// escape of -1 marks no button, and a dismissal is then reported as -1.
int Prompts::choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                    int default_button, int escape) {
  const GiveFocusBack back(parent);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
  // Qt may arrange buttons by role and platform, so this list keeps the caller's order for turning
  // the pressed button back into an index.
  QList<QPushButton*> made;
  for (int i = 0; i < buttons.size(); ++i) {
    const auto role = i == escape ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
    made << box.addButton(buttons[i], role);
  }
  // An index out of range leaves the choice of default button to Qt.
  if (default_button >= 0 && default_button < made.size()) box.setDefaultButton(made[default_button]);
  if (escape >= 0 && escape < made.size()) box.setEscapeButton(made[escape]);
  box.exec();
  const int i = static_cast<int>(made.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
  return i < 0 ? escape : i;
}

int Prompts::run_dialog(QDialog& dlg) {
  // The dialog's own parent is the window that gets the keyboard back, so a dialog without one
  // returns it to the active window.
  const GiveFocusBack back(dlg.parentWidget());
  return dlg.exec();
}

Prompts& prompts() { return current ? *current : qt_prompts(); }

// Remembers the object in force before, so scopes can nest. They must end in reverse order, and p
// must outlive the scope, because only its address is kept.
ScopedPrompts::ScopedPrompts(Prompts& p) : previous_(current) { current = &p; }
ScopedPrompts::~ScopedPrompts() { current = previous_; }

// The question is logged even when the queue is empty, in which case a default-constructed Answer
// is returned.
ScriptedPrompts::Answer ScriptedPrompts::next(const QString& what, const QString& title, const QString& text) {
  asked_.push_back({what, title, text});
  Answer a;
  if (!answers_.empty()) {
    // Swapping takes the answer out without copying it before its slot is removed.
    a.swap(answers_.front());
    answers_.pop_front();
  }
  return a;
}

template <class T>
std::optional<T> ScriptedPrompts::next_as(const QString& what, const QString& title, const QString& text) {
  Answer a = next(what, title, text);
  // An answer of another type has already left the queue and reads as nullopt, just like a cancel.
  if (const T* v = std::get_if<T>(&a)) return *v;
  return std::nullopt;
}

std::optional<QString> ScriptedPrompts::get_text(QWidget*, const QString& title, const QString& label,
                                                 const QString&) {
  return next_as<QString>("text", title, label);
}

// The limits are ignored, so a scripted number outside them is returned unchanged.
std::optional<double> ScriptedPrompts::get_double(QWidget*, const QString& title, const QString& label, double,
                                                  double, double, int) {
  return next_as<double>("double", title, label);
}

// The answer is not checked against the offered items.
std::optional<QString> ScriptedPrompts::get_item(QWidget*, const QString& title, const QString& label,
                                                 const QStringList&, int, bool) {
  return next_as<QString>("item", title, label);
}

bool ScriptedPrompts::ask_yes_no(QWidget*, const QString& title, const QString& text) {
  return next_as<bool>("yes_no", title, text).value_or(false);
}

// Takes nothing from the queue, so a script needs no entry for messages; warn() works the same
// way.
void ScriptedPrompts::inform(QWidget*, const QString& title, const QString& text) {
  asked_.push_back({"inform", title, text});
}

void ScriptedPrompts::warn(QWidget*, const QString& title, const QString& text) {
  asked_.push_back({"warn", title, text});
}

// The caption is logged as both title and text, since a file dialog has no separate message.
QString ScriptedPrompts::open_file(QWidget*, const QString& caption, const QString&, const QString&) {
  return next_as<QString>("open", caption, caption).value_or(QString());
}

QString ScriptedPrompts::save_file(QWidget*, const QString& caption, const QString&, const QString&) {
  return next_as<QString>("save", caption, caption).value_or(QString());
}

QString ScriptedPrompts::pick_folder(QWidget*, const QString& caption, const QString&) {
  return next_as<QString>("folder", caption, caption).value_or(QString());
}

std::optional<QColor> ScriptedPrompts::get_color(QWidget*, const QString& title, const QColor&) {
  return next_as<QColor>("color", title, title);
}

QStringList ScriptedPrompts::open_files(QWidget*, const QString& caption, const QString&, const QString&) {
  return next_as<QStringList>("open_files", caption, caption).value_or(QStringList());
}

// Logged as "yes_no", the same as ask_yes_no(), so the log does not tell them apart. With no
// usable answer it gives false, although the Qt box has Yes as its default.
bool ScriptedPrompts::confirm(QWidget*, const QString& title, const QString& text) {
  return next_as<bool>("yes_no", title, text).value_or(false);
}

// The script names the button by its exact label. With buttons Save, Discard, Cancel and escape 2,
// "Discard" gives 1, while an unknown label or no answer gives 2.
int ScriptedPrompts::choose(QWidget*, const QString& title, const QString& text, const QStringList& buttons, int,
                            int escape) {
  const auto a = next_as<QString>("choose", title, text);
  const int i = a ? static_cast<int>(buttons.indexOf(*a)) : -1;
  return i < 0 ? escape : i;
}

// The dialog is not executed here. A scripted function receives it, can work on its widgets and
// supplies the result code; a bool stands for accepted or rejected, and any other answer rejects.
int ScriptedPrompts::run_dialog(QDialog& dlg) {
  Answer a = next("dialog", dlg.windowTitle(), dlg.windowTitle());
  if (const DialogFn* f = std::get_if<DialogFn>(&a)) return (*f)(dlg);
  if (const bool* b = std::get_if<bool>(&a)) return *b ? QDialog::Accepted : QDialog::Rejected;
  return QDialog::Rejected;
}

}  // namespace orvu::prompts
