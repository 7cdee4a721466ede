#pragma once
// Push buttons and check boxes for narrow, resizable columns: they keep the full
// label and show it broken into as many lines as their width needs.

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>

namespace orvu::mainwin {

// Greedy line breaking at spaces; a word wider than `width` (a Chinese label
// without spaces) is cut by characters. Given line feeds, empty lines
// included, are kept. A line fits when its advance is at most `width`.
QString _wrap_text(const QFontMetrics& fm, const QString& text, int width);

// Both classes hide QAbstractButton::setText, which is not virtual: a call
// through a QAbstractButton (or base class) pointer sets the shown text
// directly, leaves the full label as it was and does not wrap.

class WrapButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int TAKE_OFF = 16;  // width not available to the text

  explicit WrapButton(const QString& text = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& fullText() const { return _full; }
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QString _full;
};

class WrapCheck : public QCheckBox {
  Q_OBJECT

 public:
  static constexpr int TAKE_OFF = 24;

  explicit WrapCheck(const QString& text = {}, QWidget* parent = nullptr);

  void setText(const QString& text);
  const QString& fullText() const { return _full; }
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  QString _full;
};

// The narrowest a wrapping button, check box or style chip asks to be.
inline constexpr int NARROW_MIN_W = 56;

}  // namespace orvu::mainwin
