#pragma once
// The size question of a model import "导入模型": one row per model file with
// the unit its numbers are in (preselected as the measure took them) and the
// size in millimetres the model will get with that unit.

#include "data/mesh_hooks.h"

#include <QDialog>
#include <QString>

#include <vector>

class QComboBox;
class QLabel;

namespace orvu::mainwin {

// One model file of an import and its size as measured.
struct ImportRow {
  QString file;
  data::MeshSize measured;
};

class _ImportSizeDialog : public QDialog {
  Q_OBJECT

 public:
  _ImportSizeDialog(QWidget* parent, std::vector<ImportRow> rows);

  // Row i's size with its chosen unit: whole millimetres, at least 1.
  data::MeshSize size_of(int i) const;
  // "W × D × H mm" of a size.
  static QString size_text(const data::MeshSize& s);

  std::vector<ImportRow> rows;
  std::vector<QComboBox*> units;  // per row; item data: millimetres per unit
  std::vector<QLabel*> sizes;     // per row
};

}  // namespace orvu::mainwin
