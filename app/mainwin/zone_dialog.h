#pragma once
// The result dialog of the room function analysis: its report and the two
// answers "关闭" (reject) and "按此划分功能区" (accept, the default).

#include "base/value.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace orvu::mainwin {

class _ZoneDialog : public QDialog {
  Q_OBJECT

 public:
  _ZoneDialog(QWidget* parent, const Value& res);

  QPlainTextEdit* text = nullptr;
  QPushButton* btn_close = nullptr;
  QPushButton* btn_apply = nullptr;
};

}  // namespace orvu::mainwin
