#pragma once
// Small helpers the property forms share: numbers from the model turned into
// spin-box values (project files can hold NaN, huge values or text), and the
// spin box every form row uses.

#include "base/num.h"
#include "base/value.h"

#include <QSpinBox>
#include <QString>

#include <cmath>
#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace orvu::mainwin {
class WrapButton;
}

namespace orvu::mainwin::prop {

// `v` as a whole number for a box of lo..hi: ties to even, or truncated when
// `trunc`; out-of-range values are held to the range before rounding, a
// value that is not finite gives `def`.
inline int spin_int(double v, int lo, int hi, int def, bool trunc = false) {
  if (!std::isfinite(v)) return def;
  if (v <= lo) return lo;
  if (v >= hi) return hi;
  return static_cast<int>(trunc ? std::trunc(v) : static_cast<double>(num::round_int(v)));
}

// A stored value as a number; `def` when it does not convert or is not finite.
inline double num_or(const Value& v, double def) {
  const auto f = num::to_float(v);
  return (f && std::isfinite(*f)) ? *f : def;
}

// What `fn` answers, or `def` when it throws or answers a non-finite number
// (catalogue readers raise for values of the wrong type from project files).
template <class Fn>
double safe_num(Fn&& fn, double def) {
  try {
    const double v = fn();
    return std::isfinite(v) ? v : def;
  } catch (const std::exception&) {
    return def;
  }
}

// A value as text: texts as they are, numbers in their shortest form, null as empty.
inline std::string text_of(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_null()) return {};
  if (v.is_number_float()) return num::repr(v.get<double>());
  return v.dump();
}

inline QString qs(const std::string& s) { return QString::fromStdString(s); }

// A spin box of lo..hi with its step and suffix, holding `value` (already in range).
inline QSpinBox* spin(int lo, int hi, int step, const QString& suffix, int value, bool tracking = false) {
  auto* sb = new QSpinBox;
  sb->setRange(lo, hi);
  sb->setSingleStep(step);
  sb->setSuffix(suffix);
  sb->setKeyboardTracking(tracking);
  sb->setValue(value);
  return sb;
}

// ---- pattern-image rows (prop_image.cpp)

// Sets the image button's face for a stored path: "选择图片…" when empty,
// "图片丢失，重新选择…" when it is no readable image (only regular files are
// read, with Qt's allocation limit), else the file name and a 22 px icon.
void show_image(WrapButton& b, const Value& path);
// What show_image reads of the file at a stored path (its kind, size and
// time), so that a form can tell whether the face would come out otherwise.
QString image_stamp(const Value& path);
// The folder of a stored image path, empty when none is stored.
QString start_dir(const Value& path);
// A row widget: the image button (stretch 1, at least 26 px high, `tip`)
// calling `pick`, and a 52 x 26 "清除" button calling `clear`.
QWidget* image_row(const Value& path, const QString& tip, const QString& clear_tip, std::function<void()> pick,
                   std::function<void()> clear);

}  // namespace orvu::mainwin::prop
