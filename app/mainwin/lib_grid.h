#pragma once
// The asset libraries' shared machinery: the page base that the main window
// drives, the tile grid (category box over a scrolling grid of fixed-size
// picture tiles that re-flows with the viewport's width) and the generic grid
// panel whose subclasses supply categories, entries, pictures and the pick.

#include "data/record.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QEvent;
class QGridLayout;
class QLabel;
class QPainter;
class QPixmap;
class QResizeEvent;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace orvu::mainwin {

class MainWindow;

// Runs `f`; an error is printed under `tag` and the page keeps its state.
void lib_guard(const char* tag, const std::function<void()>& f);

// Holds a re-entrancy flag for a scope and drops it also when the scope fails.
struct FlagHold {
  bool& f;
  explicit FlagHold(bool& flag) : f(flag) { f = true; }
  ~FlagHold() { f = false; }
  FlagHold(const FlagHold&) = delete;
  FlagHold& operator=(const FlagHold&) = delete;
};

// A left-column page the main window refreshes, clears and syncs.
class _AssetPage : public QWidget {
  Q_OBJECT

 public:
  static constexpr int BTN_W = 104;
  static constexpr int BTN_H = 96;
  static constexpr int ICON_W = 84;
  static constexpr int ICON_H = 56;
  // Width a tile's frame and margins take from its caption.
  static constexpr int TILE_TEXT_PAD = 10;

  // A page with a title label over empty space (pages that build their own look).
  _AssetPage(MainWindow& win, const QString& title);

  // Re-reads the catalogue into the page.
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

 protected:
  // A page without any widget of its own yet.
  explicit _AssetPage(MainWindow& win);
};

class _GridBase;

// The scroll area's content widget: re-flows its panel's grid when resized.
class _GridHost : public QWidget {
  Q_OBJECT
 public:
  explicit _GridHost(_GridBase* panel);
  _GridBase* _panel;

 protected:
  void resizeEvent(QResizeEvent* ev) override;
};

// Event filter on the scroll area's viewport: re-flows on every resize, consumes nothing.
class _GridResizeWatch : public QObject {
  Q_OBJECT
 public:
  _GridResizeWatch(QWidget* viewport, _GridBase* panel);
  bool eventFilter(QObject* obj, QEvent* ev) override;
  _GridBase* _panel;
};

// One tile: catalogue key, its button, its record.
struct Tile {
  std::string key;
  QToolButton* btn = nullptr;
  data::RecordPtr rec;
};

// The tile grid every asset library shares.
class _GridBase : public _AssetPage {
  Q_OBJECT

 public:
  // Unchecks every tile.
  void _clear_pick() override;
  // Rebuilds every tile of the current category.
  virtual void _fill() {}
  // Places the tiles into rows and columns for the viewport's width.
  void _relayout(bool force = false);
  // The column count `_relayout` takes for a viewport width, spacing and tile count.
  static int columns_for(int viewport_w, int spacing, int n);

  QComboBox* cat = nullptr;
  QGridLayout* grid = nullptr;
  _GridHost* _host = nullptr;
  QScrollArea* _scroll = nullptr;
  std::vector<Tile> _items;
  int _ncol = 1;
  bool _ready = false;

 protected:
  explicit _GridBase(MainWindow& win);
  // The vertical layout (margins 6) the page's widgets go into.
  QVBoxLayout* _lay = nullptr;
  // Adds `cat` (its text change refills when `connect_cat`) to the layout.
  void _add_cat(bool connect_cat = true);
  void _connect_cat();
  // Adds the scrolling grid with stretch 1, sets `_ready` and installs the resize watch.
  void _add_grid();
  // Empties `_items` and takes every tile out of the grid, deleting it later.
  void _clear_tiles();
  // A tile of `name` (elided in the middle when too wide) with `tip`, its picture painted once by `draw`; `clicked`
  // runs `on_click` with the tile. Appended to `_items`.
  QToolButton* _add_tile(const std::string& key, const data::RecordPtr& rec, const QString& name,
                         const QString& tip, bool checkable,
                         const std::function<void(QPainter&, int, int)>& draw,
                         const std::function<void(QToolButton*)>& on_click);
  // Checks `btn` and unchecks every other tile.
  void _check_only(QToolButton* btn);
  // A forced re-flow now and another once the event loop runs.
  void _relayout_now_and_later();
  // Fills `cat` with `names` silently; makes `keep` current, else the first.
  void _set_cats(const data::Texts& names, const QString& keep);
  // Shows `text` in the main window's status bar with no timeout.
  void _status(const QString& text);
};

// A library made of four overridable operations over the grid.
class _GridPanel : public _GridBase {
  Q_OBJECT

 public:
  explicit _GridPanel(MainWindow& win);

  virtual data::Texts categories();
  virtual data::Listing entries();
  virtual void _draw_item(QPainter& pnt, const std::string& key, const Value& fi, int w, int h);
  virtual void _pick(const std::string& key, QToolButton* btn);

  void fill_cats();
  using _AssetPage::refresh;
  void refresh() override { refresh(QString()); }
  void refresh(const QString& select);
  void _fill() override;
};

// Size text of a tooltip: integers as they are held ("400"), floats shortest
// with a decimal ("600.0").
QString size_text(const Value& v);
// Millimetres with the fraction dropped; a value that is no finite number reads 0.
QString whole_mm(const Value& v);
// A record's text field, empty when it holds no text.
QString rec_text(const Value& rec, std::string_view key);

}  // namespace orvu::mainwin
