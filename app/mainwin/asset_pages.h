#pragma once
// The seven asset-library pages of the left column. Least versions: one base
// with no-op refresh, pick clearing, style sync and texture tip; the user
// model page has its import button.

#include <QWidget>

class QLabel;
class QPushButton;

namespace orvu::mainwin {

class MainWindow;

class _AssetPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int BTN_W = 104;
  static constexpr int BTN_H = 96;
  static constexpr int ICON_W = 84;
  static constexpr int ICON_H = 56;

  _AssetPage(MainWindow& win, const QString& title);

  // Re-reads the model library into the page.
  virtual void refresh();
  // Unchecks the page's picked tile.
  virtual void _clear_pick();
  // Style page: re-reads the style and decoration choices.
  virtual void sync();
  // Texture page: rewrites the target tip.
  virtual void _sync_tip();

  MainWindow& win;
  QLabel* title = nullptr;
  int refreshes = 0, clears = 0, syncs = 0, tips = 0;
};

class _GridPanel : public _AssetPage {
  Q_OBJECT
 public:
  using _AssetPage::_AssetPage;
};

class _LampPanel : public _GridPanel {
  Q_OBJECT
 public:
  explicit _LampPanel(MainWindow& win);
};

class _PlantPanel : public _GridPanel {
  Q_OBJECT
 public:
  explicit _PlantPanel(MainWindow& win);
};

class _UserPanel : public _GridPanel {
  Q_OBJECT
 public:
  explicit _UserPanel(MainWindow& win);
  // The import command: brings model files into the user library.
  void _import();
  QPushButton* btn_import = nullptr;
};

class _ArchPanel : public _AssetPage {
  Q_OBJECT
 public:
  explicit _ArchPanel(MainWindow& win);
};

class _ModelPanel : public _AssetPage {
  Q_OBJECT
 public:
  explicit _ModelPanel(MainWindow& win);
};

class _TexturePanel : public _AssetPage {
  Q_OBJECT
 public:
  explicit _TexturePanel(MainWindow& win);
};

}  // namespace orvu::mainwin
