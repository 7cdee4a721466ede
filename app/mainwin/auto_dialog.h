#pragma once
// The one-click fit-out dialog "一键生成装修方案": a level and a style, three
// options, the user's own selection (wall finish, and per room the floor,
// ceiling, furniture and lamps), a preview of the whole-house plan with its
// summary, and applying that plan to the project as one undoable edit.

#include "base/value.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QTreeWidget;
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
  // The outside selection of the "自选" section; null when it is off or chooses nothing.
  Value picks() const;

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
  // The "自选" section: off by default (the rule base alone).
  QGroupBox* gb_picks = nullptr;
  QComboBox* cb_wall = nullptr;
  QComboBox* cb_room = nullptr;  // data: room key
  QComboBox* cb_floor = nullptr;
  QComboBox* cb_ceil = nullptr;
  QTreeWidget* tree_furn = nullptr;  // checkable models by category; leaf data: key
  QTreeWidget* tree_lamp = nullptr;
  Value room_picks = Value::object();  // room key -> {floor, ceiling, furniture, lamps}

 private:
  void _drop_preview();
  void _build_picks();
  void _load_room();
  void _store_room();
  bool _loading = false;
};

}  // namespace orvu::mainwin
