#pragma once
// The one-click fit-out dialog "一键生成装修方案": a level and a style, three
// options, a preview of the whole-house plan with its summary, and applying
// that plan to the project as one undoable edit.

#include "base/value.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvu::mainwin {

class MainWindow;

class _AutoDialog : public QDialog {
  Q_OBJECT

 public:
  explicit _AutoDialog(MainWindow& win);

  void on_level(const QString& lv, bool force = false);
  // An empty key follows the level's default style.
  void on_style(const QString& sk, bool force = false);
  // Rewrites the level x style description and drops the preview.
  void _sync_tip();
  void generate();
  void _show(const Value& plan);
  void apply();

  MainWindow& win;
  Value plan;  // null: no valid preview
  QString level = QStringLiteral("standard");
  QString style;
  QButtonGroup* grp = nullptr;
  QList<QPair<QString, QPushButton*>> _btns;
  QButtonGroup* sgrp = nullptr;
  QList<QPair<QString, QPushButton*>> _style_btns;
  QLabel* lv_tip = nullptr;
  QCheckBox* cb_clear = nullptr;
  QCheckBox* cb_no_furn = nullptr;
  QCheckBox* cb_no_app = nullptr;
  QPlainTextEdit* txt = nullptr;
  QPushButton* btn_gen = nullptr;
  QPushButton* btn_apply = nullptr;

 private:
  void _drop_preview();
};

}  // namespace orvu::mainwin
