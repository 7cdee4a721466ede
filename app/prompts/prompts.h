#pragma once
// Every modal question, message box, file and colour dialog of the program
// goes through `prompts()`, so tests answer them instead of a nested event
// loop. The default asks with Qt's standard dialogs; `ScopedPrompts` puts
// another answerer in place for one scope.

#include <QColor>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <variant>

class QDialog;
class QWidget;

namespace orvu::prompts {

class Prompts {
 public:
  virtual ~Prompts() = default;

  // A line of text; absent when cancelled.
  virtual std::optional<QString> get_text(QWidget* parent, const QString& title, const QString& label,
                                          const QString& text = {});
  // A number within [lo, hi]; absent when cancelled.
  virtual std::optional<double> get_double(QWidget* parent, const QString& title, const QString& label, double value,
                                           double lo, double hi, int decimals);
  // One of `items` (or a typed text when editable); absent when cancelled.
  virtual std::optional<QString> get_item(QWidget* parent, const QString& title, const QString& label,
                                          const QStringList& items, int current = 0, bool editable = false);
  // A yes/no question; true for yes.
  virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text);
  virtual void inform(QWidget* parent, const QString& title, const QString& text);
  virtual void warn(QWidget* parent, const QString& title, const QString& text);
  // File and folder pickers: an empty text when cancelled.
  virtual QString open_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
  virtual QString save_file(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
  virtual QString pick_folder(QWidget* parent, const QString& caption, const QString& dir);
  // A colour; absent when cancelled.
  virtual std::optional<QColor> get_color(QWidget* parent, const QString& title, const QColor& initial);
  // Several files to open: empty when cancelled.
  virtual QStringList open_files(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
  // A yes/no question whose default button is yes; true for yes.
  virtual bool confirm(QWidget* parent, const QString& title, const QString& text);
  // A question with its own buttons, in order; answers the index of the button
  // chosen, `escape` when the box was closed without one.
  virtual int choose(QWidget* parent, const QString& title, const QString& text, const QStringList& buttons,
                     int default_button, int escape);
  // Runs a dialog modally; answers its result code (QDialog::Accepted or Rejected).
  virtual int run_dialog(QDialog& dlg);
};

// The answerer in place now.
Prompts& prompts();

// Puts `p` in place until the scope ends (then the previous one again).
class ScopedPrompts {
 public:
  explicit ScopedPrompts(Prompts& p);
  ~ScopedPrompts();
  ScopedPrompts(const ScopedPrompts&) = delete;
  ScopedPrompts& operator=(const ScopedPrompts&) = delete;

 private:
  Prompts* previous_;
};

// Answers from a queue, first in first out, and keeps every question asked.
// An answer of the wrong kind, or none left, counts as cancel (or "no").
class ScriptedPrompts : public Prompts {
 public:
  // A dialog answer acts on the dialog shown and gives its result code.
  using DialogFn = std::function<int(QDialog&)>;
  using Answer = std::variant<std::monostate, QString, double, bool, QColor, QStringList, DialogFn>;
  struct Asked {
    // "text", "double", "item", "yes_no", "inform", "warn", "open", "save", "folder", "color",
    // "open_files", "choose" (answered by a button's text), "dialog" (by a DialogFn or a bool: accept or reject)
    QString what;
    QString title;
    QString text;  // the label, message or caption
  };

  void answer(Answer a) { answers_.push_back(std::move(a)); }
  const std::deque<Asked>& asked() const { return asked_; }
  std::size_t pending() const { return answers_.size(); }

  std::optional<QString> get_text(QWidget*, const QString& title, const QString& label, const QString&) override;
  std::optional<double> get_double(QWidget*, const QString& title, const QString& label, double, double, double,
                                   int) override;
  std::optional<QString> get_item(QWidget*, const QString& title, const QString& label, const QStringList&, int,
                                  bool) override;
  bool ask_yes_no(QWidget*, const QString& title, const QString& text) override;
  void inform(QWidget*, const QString& title, const QString& text) override;
  void warn(QWidget*, const QString& title, const QString& text) override;
  QString open_file(QWidget*, const QString& caption, const QString&, const QString&) override;
  QString save_file(QWidget*, const QString& caption, const QString&, const QString&) override;
  QString pick_folder(QWidget*, const QString& caption, const QString&) override;
  std::optional<QColor> get_color(QWidget*, const QString& title, const QColor&) override;
  QStringList open_files(QWidget*, const QString& caption, const QString&, const QString&) override;
  bool confirm(QWidget*, const QString& title, const QString& text) override;
  int choose(QWidget*, const QString& title, const QString& text, const QStringList& buttons, int,
             int escape) override;
  int run_dialog(QDialog& dlg) override;

 private:
  Answer next(const QString& what, const QString& title, const QString& text);
  template <class T>
  std::optional<T> next_as(const QString& what, const QString& title, const QString& text);

  std::deque<Answer> answers_;
  std::deque<Asked> asked_;
};

}  // namespace orvu::prompts
