#pragma once
// The finish library "贴图": floor finishes applied to the selected room or
// every room, wall finishes to the selected wall or the whole house.

#include "mainwin/lib_grid.h"

#include <map>
#include <memory>

class QPushButton;

namespace orvu::models {
struct Room;
}

namespace orvu::mainwin {

class _TexturePanel : public _GridBase {
  Q_OBJECT

 public:
  explicit _TexturePanel(MainWindow& win);

  void _on_group();
  void _fill() override;
  void _draw_item(QPainter& pnt, const std::string& key, int w, int h);
  void _pick(const std::string& key);
  std::shared_ptr<models::Room> _target_room();
  void _apply(models::Room& room, const std::string& key);
  void _apply_wall(const std::string& key);
  void _apply_all();
  std::string cat_key();
  void _sync_tip() override;

  std::map<std::string, std::string> _last;  // surface group -> last key clicked
  QComboBox* grp = nullptr;
  QLabel* tip = nullptr;
  QPushButton* all_btn = nullptr;
};

}  // namespace orvu::mainwin
