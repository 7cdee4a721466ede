#pragma once
// Push buttons and check boxes for narrow, resizable columns: they keep the full
// label and show it broken into as many lines as their width needs.

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QResizeEvent>

namespace orvu::mainwin {

// Greedy line breaking at spaces; a word wider than `width` (a Chinese label
// without spaces) is cut by characters. Given line feeds, empty lines
// included, are kept. A line fits when its advance is at most `width`.
QString _wrap_text(const QFontMetrics& fm, const QString& text, int width);

// The narrowest a wrapping button, check box or style chip asks to be.
inline constexpr int NARROW_MIN_W = 56;

// Shows `full` wrapped to the button's width minus `take_off`, through the
// base class's setter so the full label stays; an unchanged result sets
// nothing, so rewrapping at the same width causes no further relayout.
void _reflow(QAbstractButton& b, const QString& full, int take_off);

// A button class that keeps its full label and shows it wrapped to its width
// less `TakeOff`. No wrapping happens before the first resize.
//
// setText hides QAbstractButton::setText, which is not virtual: a call
// through a QAbstractButton (or base class) pointer sets the shown text
// directly, leaves the full label as it was and does not wrap.
template <class Base, int TakeOff>
class Wrapping : public Base {
 public:
  static constexpr int TAKE_OFF = TakeOff;

  explicit Wrapping(const QString& text = {}, QWidget* parent = nullptr) : Base(parent), _full(text) {
    Base::setText(_full);
    this->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    this->setMinimumWidth(0);
  }

  void setText(const QString& text) {
    _full = text;
    Base::setText(_full);
    _reflow(*this, _full, TakeOff);
  }
  const QString& fullText() const { return _full; }

  // Narrow whatever the label; the height follows the shown, wrapped text.
  QSize minimumSizeHint() const override { return {NARROW_MIN_W, Base::minimumSizeHint().height()}; }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    Base::resizeEvent(e);
    _reflow(*this, _full, TakeOff);
  }

 private:
  QString _full;
};

class WrapButton : public Wrapping<QPushButton, 16> {
  Q_OBJECT

 public:
  using Wrapping::Wrapping;
};

class WrapCheck : public Wrapping<QCheckBox, 24> {
  Q_OBJECT

 public:
  using Wrapping::Wrapping;
};

}  // namespace orvu::mainwin
