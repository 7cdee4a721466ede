#pragma once
// The building-part library "建筑模型": doors, windows, openings, structural
// parts and gate models by category, with their painted or thumbnail icons.

#include "mainwin/lib_grid.h"

namespace orvu::mainwin {

class _ArchPanel : public _GridBase {
  Q_OBJECT

 public:
  explicit _ArchPanel(MainWindow& win);

  using _AssetPage::refresh;
  void refresh() override { refresh(QString()); }
  void refresh(const QString& select);
  void _rebuild_cats(const QString& select = {});
  static data::Listing _entries(const std::string& cat);
  void _fill() override;
  void _draw_item(QPainter& pnt, const std::string& key, const Value& fi, int w, int h);
  void _pick(const std::string& key, QToolButton* btn);

  // The icon painters. `_thumb` answers whether it drew the built-in thumbnail
  // of the record's model file.
  static bool _thumb(QPainter& pnt, const Value& fi, int w, int h);
  static void _draw_part(QPainter& pnt, const Value& fi, int w, int h);
  static void _draw_struct(QPainter& pnt, const Value& fi, int w, int h);
};

// The built-in thumbnail of a model record's file (thumbs/<base name>.png of
// the library), read again only when the file changed; null when there is none.
QPixmap _builtin_thumb(const Value& fi);

}  // namespace orvu::mainwin
