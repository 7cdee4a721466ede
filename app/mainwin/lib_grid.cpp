/*
 * Turns catalogue records into clickable picture tiles and keeps them arranged to fit the scroll
 * area. A fill empties the grid, appends new tiles to _items and then places them through
 * _relayout, once at once and once more from the event loop. Resizes of the content widget and of
 * the viewport lead to the same _relayout, but not before _add_grid has set _ready. The category
 * box is repopulated with its signals blocked, so _fill has to follow _set_cats for the tiles to
 * match. Signal handlers, timers and resize hooks run under lib_guard, so a std::exception ends up
 * as a printed line.
 */
#include "mainwin/lib_grid.h"

#include "base/num.h"
#include "base/text_form.h"
#include "canvas/canvas.h"
#include "data/furniture.h"
#include "mainwin/icon_canvas.h"
#include "mainwin/main_window.h"
#include "mainwin/thumbs.h"
#include "render/symbols.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace R = orvu::render;

// Catches std::exception and its subclasses; anything else thrown passes through to the caller.
void lib_guard(const char* tag, const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    std::cerr << "[" << tag << "] " << e.what() << std::endl;
  }
}

QString size_text(const Value& v) { return QString::fromStdString(text_form(v)); }

QString whole_mm(const Value& v) {
  const double x = num::float_or(v, 0.0);
  // The bound keeps the cast to long long in range, and NaN or infinity must not reach it. The
  // fraction is cut toward zero, so 599.9 gives 599.
  if (!std::isfinite(x) || std::fabs(x) > 1e15) return QStringLiteral("0");
  return QString::number(static_cast<long long>(std::trunc(x)));
}

QString rec_text(const Value& rec, std::string_view key) {
  const Value& v = get(rec, key);
  return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// ---- page base

_AssetPage::_AssetPage(MainWindow& w, const QString& text) : win(w) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(8, 8, 8, 8);
  title = new QLabel(text, this);
  lay->addWidget(title);
  lay->addStretch(1);
}

// A widget holds one layout at a time, so none is set here and _GridBase can install its own.
_AssetPage::_AssetPage(MainWindow& w) : win(w) {}

// The base versions just count calls. An override that does real work, such as
// _GridBase::_clear_pick, increments the counter itself.
void _AssetPage::refresh() { ++refreshes; }
void _AssetPage::_clear_pick() { ++clears; }
void _AssetPage::sync() { ++syncs; }
void _AssetPage::_sync_tip() { ++tips; }

// ---- resize triggers

_GridHost::_GridHost(_GridBase* panel) : _panel(panel) {}

void _GridHost::resizeEvent(QResizeEvent* ev) {
  QWidget::resizeEvent(ev);
  // _ready guards against resizes that arrive before _scroll exists, because _relayout reads the
  // viewport's width.
  if (_panel && _panel->_ready) lib_guard("grid", [this] { _panel->_relayout(); });
}

_GridResizeWatch::_GridResizeWatch(QWidget* viewport, _GridBase* panel) : QObject(panel), _panel(panel) {
  viewport->installEventFilter(this);
}

bool _GridResizeWatch::eventFilter(QObject* obj, QEvent* ev) {
  if (ev->type() == QEvent::Resize && _panel->_ready) lib_guard("grid", [this] { _panel->_relayout(); });
  return QObject::eventFilter(obj, ev);
}

// ---- grid

_GridBase::_GridBase(MainWindow& w) : _AssetPage(w) {
  _lay = new QVBoxLayout(this);
  _lay->setContentsMargins(6, 6, 6, 6);
  // The box has no parent yet; a subclass places it, through _add_cat or in a row of its own.
  cat = new QComboBox;
  grid = new QGridLayout;
  grid->setSpacing(6);
}

void _GridBase::_add_cat(bool connect_cat) {
  if (connect_cat) _connect_cat();
  _lay->addWidget(cat);
}

void _GridBase::_connect_cat() {
  connect(cat, &QComboBox::currentTextChanged, this,
          [this](const QString&) { lib_guard("grid", [this] { _fill(); }); });
}

void _GridBase::_add_grid() {
  _host = new _GridHost(this);
  // The layout must be on the host before QScrollArea::setWidget takes it, or the content would
  // not show properly.
  _host->setLayout(grid);
  _scroll = new QScrollArea;
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  _scroll->setWidget(_host);
  _lay->addWidget(_scroll, 1);
  // Set only after _scroll is assigned, since from here on resize events may call _relayout.
  _ready = true;
  new _GridResizeWatch(_scroll->viewport(), this);
}

void _GridBase::_clear_tiles() {
  _items.clear();
  while (grid->count() > 0) {
    QLayoutItem* it = grid->takeAt(0);
    // takeAt hands back the layout item but not its widget, so both are disposed of. The button
    // goes later, from the event loop, so that an event it is still handling can finish.
    if (QWidget* wdg = it->widget()) wdg->deleteLater();
    delete it;
  }
}

QToolButton* _GridBase::_add_tile(const std::string& key, const D::RecordPtr& rec, const QString& name,
                                  const QString& tip, bool checkable,
                                  const std::function<void(QPainter&, int, int)>& draw,
                                  const std::function<void(QToolButton*)>& on_click) {
  auto* b = new QToolButton;
  // A name wider than its tile loses its middle, not its end, so variants that
  // share a long prefix ("L型转角沙发·…") stay apart; the full name heads the tooltip.
  const QString shown = b->fontMetrics().elidedText(name, Qt::ElideMiddle, BTN_W - TILE_TEXT_PAD);
  b->setText(shown);
  // The name is put in front only if it was shortened and the tip does not already start with it,
  // so the tooltip never shows it twice.
  b->setToolTip(shown == name || tip.startsWith(name) ? tip : name + u'\n' + tip);
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setCheckable(checkable);
  b->setAutoRaise(false);
  b->setFixedSize(BTN_W, BTN_H);
  b->setIcon(QIcon(_mk_pix(ICON_W, ICON_H, [&](QPainter& p, int w, int h) {
    // One broken picture leaves its tile blank, not the whole grid.
    lib_guard("tile", [&] { draw(p, w, h); });
  })));
  b->setIconSize(QSize(ICON_W, ICON_H));
  connect(b, &QToolButton::clicked, this, [on_click, b](bool) { lib_guard("pick", [&] { on_click(b); }); });
  _items.push_back(Tile{key, b, rec});
  return b;
}

void _GridBase::_check_only(QToolButton* btn) {
  // Clicking a checked button unchecks it, so the picked tile is set again here and stays checked
  // on a second click.
  for (const Tile& t : _items) t.btn->setChecked(t.btn == btn);
}

void _GridBase::_clear_pick() {
  ++clears;
  for (const Tile& t : _items) t.btn->setChecked(false);
}

// Fits n columns of BTN_W with a gap between them into the width less 16. At width 360 and spacing
// 6 that is (344 + 6) / 110 = 3.18, so 3 columns. The result is at most the tile count and at
// least 1, which keeps the divisions in _relayout valid.
int _GridBase::columns_for(int viewport_w, int spacing, int n) {
  const int avail = viewport_w - 16;
  const int cols = static_cast<int>(std::floor(static_cast<double>(avail + spacing) / (BTN_W + spacing)));
  return std::min(std::max(1, cols), std::max(n, 1));
}

void _GridBase::_relayout(bool force) {
  if (_items.empty()) return;
  const int n = static_cast<int>(_items.size());
  const int cols = columns_for(_scroll->viewport()->width(), grid->spacing(), n);
  // Most resizes leave the column count alone and stop here. The count test still lets freshly
  // added tiles through.
  if (!force && cols == _ncol && grid->count() == n) return;
  const int m = std::max(_ncol, cols);
  _ncol = cols;
  // Runs up to the larger of the old and new counts, so that columns no longer used lose their
  // stretch and take no width.
  for (int c = 0; c <= m; ++c) grid->setColumnStretch(c, c < cols ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    QToolButton* b = _items[static_cast<std::size_t>(i)].btn;
    // A new tile has no parent until addWidget gives it _host, so this picks out tiles that
    // already sit in a cell and must leave it first.
    if (b->parentWidget() == _host) grid->removeWidget(b);
    grid->addWidget(b, i / cols, i % cols, Qt::AlignCenter);
  }
  // The row below the last tile takes the spare height and keeps the tiles at the top. With 7
  // tiles in 3 columns, last is 2 and row 3 stretches.
  const int last = (n - 1) / cols;
  for (int r = 0; r <= last + 1; ++r) grid->setRowStretch(r, r == last + 1 ? 1 : 0);
}

void _GridBase::_relayout_now_and_later() {
  _relayout(true);
  // The viewport may not have its final width during the first pass, so a second one runs after
  // pending layout work.
  QTimer::singleShot(0, this, [this] { lib_guard("grid", [this] { _relayout(true); }); });
}

void _GridBase::_set_cats(const D::Texts& names, const QString& keep) {
  // Clearing and adding items would otherwise emit text changes and refill the grid in between.
  const QSignalBlocker block(cat);
  cat->clear();
  for (const std::string& n : names) cat->addItem(QString::fromStdString(n));
  // findText gives -1 for a category that is gone, and the first one is then chosen. With no names
  // the box stays empty.
  const int at = cat->findText(keep);
  if (cat->count() > 0) cat->setCurrentIndex(at >= 0 ? at : 0);
}

void _GridBase::_status(const QString& text) { win.statusBar()->showMessage(text); }

// ---- generic grid panel

_GridPanel::_GridPanel(MainWindow& w) : _GridBase(w) {
  _add_cat();
  _add_grid();
}

D::Texts _GridPanel::categories() { return {}; }
D::Listing _GridPanel::entries() { return {}; }

void _GridPanel::_draw_item(QPainter& pnt, const std::string& key, const Value& fi, int w, int h) {
  const D::Dims dims = D::default_dims(key);
  // The smaller ratio keeps the whole footprint inside the margins. In an 84 by 56 icon, a 2000 by
  // 1000 piece gets min(74/2000, 44/1000) = 0.037 and is drawn 74 by 37 pixels.
  const double s = std::min((w - 10) / dims[0], (h - 12) / dims[1]);
  if (!std::isfinite(s) || !(s > 0.0)) return;  // a record of no size has no symbol
  pnt.save();
  pnt.translate(w / 2.0, h / 2.0 + 1);
  pnt.scale(s, s);
  try {
    R::_top_detail(pnt, fi, dims[0], dims[1]);
  } catch (...) {
    // Balances the save before the error travels on to the tile's guard.
    pnt.restore();
    throw;
  }
  pnt.restore();
}

void _GridPanel::_pick(const std::string& key, QToolButton* btn) {
  _check_only(btn);
  if (const D::RecordPtr fi = D::furniture(key)) warm_model_sil(*fi);
  win.canvas().place_furniture_mode(key);
}

// Must be called once the subclass is constructed: within the _GridPanel constructor, categories()
// would still resolve to the empty base version.
void _GridPanel::fill_cats() { _set_cats(categories(), QString()); }

void _GridPanel::refresh(const QString& select) {
  ++refreshes;
  // Read before _set_cats clears the box, so a refresh without a selection stays on the current
  // category.
  const QString want = !select.isEmpty() ? select : cat->currentText();
  _set_cats(categories(), want);
  _fill();
}

void _GridPanel::_fill() {
  _clear_tiles();
  for (const auto& [key, rec] : entries()) {
    if (!rec) continue;
    const Value& fi = *rec;
    QString tip = size_text(get(fi, "w")) + u'×' + size_text(get(fi, "d")) + QStringLiteral(" mm");
    const Value& watt = get(fi, "watt");
    // The wattage is appended only when present and truthy, as in "400×600 mm · 60W".
    if (truthy(watt)) tip += QStringLiteral(" · ") + size_text(watt) + u'W';
    // The callbacks copy key and rec, because a click comes long after this loop's listing is
    // gone.
    _add_tile(key, rec, rec_text(fi, "name"), tip, true,
              [this, key, rec](QPainter& p, int w, int h) { _draw_item(p, key, *rec, w, h); },
              [this, key](QToolButton* b) { _pick(key, b); });
  }
  _relayout_now_and_later();
}

}  // namespace orvu::mainwin
