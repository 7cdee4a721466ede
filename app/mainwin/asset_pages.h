#pragma once
// The asset libraries of the left column: lamps, garden plants, the user's
// models and the furniture models; the building-part and finish libraries
// live in lib_arch.h and lib_texture.h.

#include "mainwin/lib_arch.h"
#include "mainwin/lib_grid.h"
#include "mainwin/lib_texture.h"

class QPushButton;

namespace orvu::mainwin {

// Lamps by lamp kind, drawn as their plan symbols.
class _LampPanel : public _GridPanel {
  Q_OBJECT
 public:
  explicit _LampPanel(MainWindow& win);
  data::Texts categories() override;
  data::Listing entries() override;
  void _pick(const std::string& key, QToolButton* btn) override;
  // The model file that goes with a lamp: empty for built-in lamps.
  static std::string _item_model(const std::string& key);
};

// Garden plants of the model library, drawn as their thumbnails.
class _PlantPanel : public _GridPanel {
  Q_OBJECT
 public:
  explicit _PlantPanel(MainWindow& win);
  data::Texts categories() override;
  data::Listing entries() override;
  void _draw_item(QPainter& pnt, const std::string& key, const Value& fi, int w, int h) override;
  void _pick(const std::string& key, QToolButton* btn) override;
};

// The user's imported models by library group, and the import command.
class _UserPanel : public _GridPanel {
  Q_OBJECT
 public:
  explicit _UserPanel(MainWindow& win);
  data::Texts categories() override;
  data::Listing entries() override;
  void _draw_item(QPainter& pnt, const std::string& key, const Value& fi, int w, int h) override;
  void _pick(const std::string& key, QToolButton* btn) override;
  // Asks for the group and category, then hands over to the window's import.
  void _import();
  // Where the furniture sub-category question starts: the first kind that
  // stands freely in a room, never one whose placement hangs it on a wall
  // (0 when every kind does).
  static int _neutral_cat(const QStringList& cats);

  QPushButton* imp_btn = nullptr;
};

// The built-in library's furniture models by category.
class _ModelPanel : public _GridBase {
  Q_OBJECT
 public:
  explicit _ModelPanel(MainWindow& win);
  using _AssetPage::refresh;
  void refresh() override { refresh(QString()); }
  void refresh(const QString& select);
  void _fill() override;
  void _draw_item(QPainter& pnt, const std::string& key, const Value& fi, int w, int h);
  void _pick(const std::string& key, const Value& fi);
};

}  // namespace orvu::mainwin
