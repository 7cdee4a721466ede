// The text note form. Each change goes through `apply`: an undo step, the
// fields written, a repaint (notes move no walls, so no regeneration) and the
// window's change handling, which builds this form again.

#include "mainwin/main_window.h"
#include "mainwin/prop_util.h"
#include "mainwin/property_panel.h"
#include "models/project.h"
#include "models/records.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

namespace orvu::mainwin {

namespace M = orvu::models;
using prop::qs;

void _PropertyPanel::_form_text(const Sel& sel) {
  // A selection can outlast its note, in which case the empty form is shown.
  const auto note = cv()._find_text(sel.uid);
  if (!note) {
    _form_none(project());
    return;
  }
  // The callbacks run after this call has returned, so they keep their own copy of the uid and not
  // a reference into `sel`.
  const std::string uid = sel.uid;
  // Writes through the note found now; a note gone meanwhile is left alone.
  const auto apply = [this, note, uid](const std::function<void(M::TextNote&)>& change) {
    // Compares the objects, not just the uid: if another note object now stands under the same
    // uid, the write is dropped too.
    if (cv()._find_text(uid) != note) return;
    // The undo step is taken before the change, so that it holds the old values.
    cv()._push();
    change(*note);
    cv().update();
    win._on_changed();
  };

  _title(QStringLiteral("文字标注"));

  auto* text = new QLineEdit(qs(note->text));
  _row(QStringLiteral("内容"), text);
  // editingFinished comes on Enter or loss of focus, so typing a word does not rebuild the form at
  // each letter.
  QObject::connect(text, &QLineEdit::editingFinished, text, _safe([apply, text] {
                     // The text is copied out of the field before `apply`, which ends in a rebuild
                     // of the form. The reference to `t` is enough because `apply` runs the change
                     // before it returns.
                     const std::string t = text->text().toStdString();
                     apply([&t](M::TextNote& n) { n.text = t; });
                   }));

  auto* font = new QFontComboBox;
  // A note without a font leaves the box at its own default; nothing is stored until the user
  // picks one. Setting the font before connecting keeps this from counting as a pick.
  if (!note->font.empty()) font->setCurrentFont(QFont(qs(note->font)));
  _row(QStringLiteral("字体"), font);
  QObject::connect(font, &QFontComboBox::currentFontChanged, font,
                   _safe1<const QFont&>([apply](const QFont& f) {
                     const std::string fam = f.family().toStdString();
                     apply([&fam](M::TextNote& n) { n.font = fam; });
                   }));

  // The fallback colour is for display and is not written to the note.
  _color_row(QStringLiteral("颜色"), note->color.empty() ? QStringLiteral("#282A30") : qs(note->color),
             [apply](const QString& c) {
               const std::string col = c.toStdString();
               apply([&col](M::TextNote& n) { n.color = col; });
             });

  // A size of 0 counts as unset and shows 300. Others are held to the box, so 50 shows as 100, and
  // NaN passes this test but ends as 300 in spin_int.
  const double size = note->size != 0.0 ? note->size : 300.0;
  auto* sz = prop::spin(100, 2000, 50, QStringLiteral(" mm"), prop::spin_int(size, 100, 2000, 300));
  _row(QStringLiteral("字号"), sz);
  QObject::connect(sz, &QSpinBox::valueChanged, sz,
                   _safe1<int>([apply](int v) { apply([v](M::TextNote& n) { n.size = v; }); }));

  _combo_row(QStringLiteral("排向"), {{QStringLiteral("横向"), false}, {QStringLiteral("竖向"), true}},
             note->vertical, [apply](const QVariant& d) {
               const bool v = d.toBool();
               apply([v](M::TextNote& n) { n.vertical = v; });
             });

  // The helper holds `apply` by reference since it runs only within this call. The slot inside
  // outlives the call and therefore copies it. The member pointer lets one helper serve the three
  // flags.
  const auto check = [this, &apply](const QString& label, bool cur, bool M::TextNote::*field) {
    auto* cb = new QCheckBox(label);
    // Set before the connection is made, so the starting state is not taken for a change.
    cb->setChecked(cur);
    _full(cb);
    QObject::connect(cb, &QCheckBox::toggled, cb, _safe1<bool>([apply, field](bool on) {
                       apply([field, on](M::TextNote& n) { n.*field = on; });
                     }));
  };
  check(QStringLiteral("粗体"), note->bold, &M::TextNote::bold);
  check(QStringLiteral("斜体"), note->italic, &M::TextNote::italic);
  check(QStringLiteral("下划线"), note->underline, &M::TextNote::underline);

  _note(QStringLiteral("拖动移动 · 滚轮调字号 · R 旋转 · Delete 删除"), QString());
}

}  // namespace orvu::mainwin
