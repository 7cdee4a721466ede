#include "mainwin/print_preview.h"

#include "mainwin/mw_consts.h"
#include "prompts/prompts.h"

#include <QComboBox>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

namespace orvu::mainwin {

namespace {

// A running minimum or maximum over 2r + 1 pixels along rows or columns, the
// edges clamped: one half of a square window.
QImage window_pass(const QImage& src, int r, bool take_max, bool along_rows) {
  QImage out(src.size(), QImage::Format_Grayscale8);
  const int w = src.width(), h = src.height();
  for (int y = 0; y < h; ++y) {
    uchar* o = out.scanLine(y);
    for (int x = 0; x < w; ++x) {
      uchar v = take_max ? 0 : 255;
      for (int t = -r; t <= r; ++t) {
        const int xx = along_rows ? std::clamp(x + t, 0, w - 1) : x;
        const int yy = along_rows ? y : std::clamp(y + t, 0, h - 1);
        const uchar s = src.constScanLine(yy)[xx];
        v = take_max ? std::max(v, s) : std::min(v, s);
      }
      o[x] = v;
    }
  }
  return out;
}

// Ink that is drawn as a line: darker than its surroundings by LINE_STEP once
// everything up to LINE_PX pixels wide is closed over. Fills are wider and
// keep their plain threshold.
constexpr int LINE_PX = 2;      // half the window: lines up to 4 px wide
constexpr int LINE_STEP = 16;  // grey levels below the closed-over surroundings

}  // namespace

QImage _image_gray(const QImage& img, bool mono) {
  if (img.isNull()) return {};
  if (!mono) return img.convertToFormat(QImage::Format_Grayscale8);
  QImage tmp(img.size(), QImage::Format_RGB32);
  tmp.fill(QColor(181, 181, 181));
  {
    QPainter p(&tmp);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.drawImage(0, 0, img);
  }
  QImage grey = tmp.convertToFormat(QImage::Format_Grayscale8);
  // A light line (a door's swing, a thin coloured outline) would fall below
  // the half-intensity threshold and break apart: every line prints black,
  // only light fills turn white.
  QImage closed = grey;
  for (const auto& [take_max, rows] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}})
    closed = window_pass(closed, LINE_PX, take_max, rows);
  for (int y = 0; y < grey.height(); ++y) {
    uchar* g = grey.scanLine(y);
    const uchar* c = closed.constScanLine(y);
    for (int x = 0; x < grey.width(); ++x)
      if (c[x] - g[x] >= LINE_STEP) g[x] = 0;
  }
  return grey.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
}

QRectF _fit_rect(const QRectF& area, int iw, int ih) {
  const double w0 = std::max(1, iw), h0 = std::max(1, ih);
  const double scale = std::min(area.width() / w0, area.height() / h0);
  const double w = w0 * scale, h = h0 * scale;
  return {area.x() + (area.width() - w) / 2.0, area.y() + (area.height() - h) / 2.0, w, h};
}

bool _paint_image_fit(QPaintDevice& dev, const QImage& img, double margin_mm) {
  QPainter p;
  if (!p.begin(&dev)) return false;
  struct End {
    QPainter& p;
    ~End() { p.end(); }
  } end{p};
  QRectF r(p.viewport());
  if (margin_mm > 0) {
    const int res = dev.logicalDpiX();  // a printer's resolution
    const double dpi = res > 0 ? res : 300;
    const double m = margin_mm / 25.4 * dpi;
    r.adjust(m, m, -m, -m);
  }
  p.drawImage(_fit_rect(r, img.width(), img.height()), img);
  return true;
}

// ---- the base dialog

_PrintPreviewDialog::_PrintPreviewDialog(QWidget* parent, const QString& title,
                                         const std::vector<std::pair<QString, QString>>& colors, int paper_index,
                                         const QString& doc_name)
    : QDialog(parent) {
  setWindowTitle(title);
  resize(1000, 760);
  _mode = colors.empty() ? QString() : colors.front().second;

  printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!doc_name.isEmpty()) printer->setDocName(doc_name);
  // Colour modes act on the image, never on the printer.
  printer->setColorMode(QPrinter::Color);
  const QString def = QPrinterInfo::defaultPrinterName();
  const QStringList names = QPrinterInfo::availablePrinterNames();
  if (!def.isEmpty()) printer->setPrinterName(def);

  auto* lay = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  bar->addWidget(new QLabel(QStringLiteral("打印机"), this));
  cb_printer = new QComboBox(this);
  cb_printer->addItems(names);
  if (!def.isEmpty() && names.contains(def)) cb_printer->setCurrentText(def);
  bar->addWidget(cb_printer, 1);
  bar->addWidget(new QLabel(QStringLiteral("纸张"), this));
  cb_paper = new QComboBox(this);
  for (const PrintPaper& row : _PRINT_PAPERS)
    cb_paper->addItem(QString::fromUtf8(row.label), QVariant::fromValue(static_cast<int>(&row - _PRINT_PAPERS.data())));
  cb_paper->setCurrentIndex(std::max(0, std::min(paper_index, cb_paper->count() - 1)));
  bar->addWidget(cb_paper);
  bar->addWidget(new QLabel(QStringLiteral("颜色"), this));
  cb_color = new QComboBox(this);
  for (const auto& [label, key] : colors) cb_color->addItem(label, key);
  bar->addWidget(cb_color);
  auto* hint = new QLabel(QStringLiteral("滚轮缩放 · 左键拖动 · 双击复位"), this);
  hint->setStyleSheet(QStringLiteral("color: rgb(128, 132, 140);"));
  bar->addWidget(hint);
  auto* btn_print = new QPushButton(QStringLiteral("打印…"), this);
  connect(btn_print, &QPushButton::clicked, this, [this] { _do_print(); });
  bar->addWidget(btn_print);
  auto* btn_close = new QPushButton(QStringLiteral("关闭"), this);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
  bar->addWidget(btn_close);
  lay->addLayout(bar);

  // Connected only now that every combo holds its start item: building fires no handler.
  connect(cb_printer, &QComboBox::currentTextChanged, this, [this](const QString& n) { _on_printer(n); });
  connect(cb_paper, &QComboBox::currentIndexChanged, this, [this](int i) { _on_paper(i); });
  connect(cb_color, &QComboBox::currentIndexChanged, this, [this](int i) { _on_color(i); });

  preview = new QPrintPreviewWidget(printer.get(), this);
  connect(preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) { _paint(p); });
  lay->addWidget(preview, 1);

  _view = preview->findChild<QGraphicsView*>();
  _watch.append(preview);
  if (_view) {
    _view->setDragMode(QGraphicsView::ScrollHandDrag);
    _watch.append(_view);
    if (_view->viewport()) _watch.append(_view->viewport());
  }
  for (const QPointer<QObject>& w : _watch) w->installEventFilter(this);
  _apply_paper();
}

// The preview widget and its views go before the printer they paint through.
_PrintPreviewDialog::~_PrintPreviewDialog() {
  for (const QPointer<QObject>& w : _watch)
    if (w) w->removeEventFilter(this);
  delete preview;
  preview = nullptr;
  _view = nullptr;
}

QImage _PrintPreviewDialog::_image_for_mode(const QString&) { return {}; }

void _PrintPreviewDialog::_apply_paper() {
  const int row = cb_paper->currentData().toInt();
  if (row < 0 || row >= static_cast<int>(_PRINT_PAPERS.size())) return;
  const PrintPaper& paper = _PRINT_PAPERS[static_cast<std::size_t>(row)];
  printer->setPageSize(QPageSize(paper.size));
  printer->setPageOrientation(paper.orient);
}

bool _PrintPreviewDialog::eventFilter(QObject* obj, QEvent* ev) {
  const bool watched = std::any_of(_watch.begin(), _watch.end(), [&](const QPointer<QObject>& w) { return w == obj; });
  if (watched) {
    if (ev->type() == QEvent::Wheel) {
      _wheel_zoom(static_cast<QWheelEvent*>(ev), obj);
      return true;
    }
    if (ev->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton) {
      _fit_page();
      return true;
    }
  }
  return QDialog::eventFilter(obj, ev);
}

void _PrintPreviewDialog::_wheel_zoom(QWheelEvent* ev, QObject* obj) {
  int dy = ev->angleDelta().y();
  if (dy == 0) dy = ev->angleDelta().x();
  if (dy == 0) return;
  QPointF anchor = ev->position();
  QWidget* vp = _view ? _view->viewport() : nullptr;
  auto* from = qobject_cast<QWidget*>(obj);
  if (vp && from && obj != vp) anchor = QPointF(vp->mapFrom(from, anchor.toPoint()));
  _zoom_at(std::pow(_ZOOM_STEP, dy / 120.0), anchor);
}

void _PrintPreviewDialog::_zoom_at(double factor, std::optional<QPointF> pos) {
  std::optional<QPointF> anchor = pos;
  if (!anchor && _view) anchor = QRectF(_view->viewport()->rect()).center();
  const double cur = preview->zoomFactor();
  const double next = std::max(_ZOOM_MIN, std::min(_ZOOM_MAX, cur * factor));
  if (std::abs(next - cur) < 1e-6) return;
  std::optional<QPointF> before;
  if (_view && anchor) before = _view->mapToScene(anchor->toPoint());
  preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
  preview->setZoomFactor(next);
  _zoom = next;
  if (!anchor || !before) return;
  const QPoint after = _view->mapFromScene(*before);
  QScrollBar* h = _view->horizontalScrollBar();
  QScrollBar* v = _view->verticalScrollBar();
  h->setValue(static_cast<int>(h->value() + after.x() - anchor->x()));
  v->setValue(static_cast<int>(v->value() + after.y() - anchor->y()));
}

void _PrintPreviewDialog::_fit_page() {
  _zoom.reset();
  preview->fitInView();
}

void _PrintPreviewDialog::_refresh() {
  preview->updatePreview();
  if (_zoom) {
    preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview->setZoomFactor(*_zoom);
  }
}

void _PrintPreviewDialog::_on_printer(const QString& name) {
  printer->setPrinterName(name);
  _apply_paper();
  _refresh();
}

void _PrintPreviewDialog::_on_paper(int) {
  _apply_paper();
  _refresh();
}

void _PrintPreviewDialog::_on_color(int) {
  _mode = cb_color->currentData().toString();
  _refresh();
}

void _PrintPreviewDialog::_do_print() {
  _paint_failed = false;
  preview->print();
  if (_paint_failed)
    prompts::prompts().warn(this, QStringLiteral("打印失败"), QStringLiteral("打印机无法开始打印，请检查打印机后再试。"));
}

void _PrintPreviewDialog::_paint(QPrinter* target) {
  // A slot: nothing may escape into the event loop.
  try {
    const QImage img = _image_for_mode(_mode);
    if (img.isNull() || !target) return;
    if (!_paint_image_fit(*target, img)) _paint_failed = true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "打印页面失败：%s\n", e.what());
    _paint_failed = true;
  }
}

// ---- the plan sheet

_PlanPrintPreview::_PlanPrintPreview(QWidget* parent, const QImage& img, std::function<QImage()> mono_src)
    : _PrintPreviewDialog(parent, QStringLiteral("打印平面图"),
                          {{QStringLiteral("彩色"), QStringLiteral("color")},
                           {QStringLiteral("灰度"), QStringLiteral("gray")},
                           {QStringLiteral("黑白"), QStringLiteral("mono")}},
                          0),
      _mono_src(std::move(mono_src)) {
  _img = img;
  _refresh();
}

QImage _PlanPrintPreview::_mono_image() {
  if (!_mono) {
    try {
      _mono = _mono_src ? _mono_src() : _img;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "黑白平面图生成失败：%s\n", e.what());
      _mono = _img;
    }
    // A callback that gives no picture is treated like one that failed.
    if (_mono->isNull()) _mono = _img;
  }
  return *_mono;
}

QImage _PlanPrintPreview::_image_for_mode(const QString& mode) {
  if (mode == u"gray") return _image_gray(_img, false);
  if (mode == u"mono") return _image_gray(_mono_image(), true);
  return _img;
}

// ---- the 3D picture

_ViewPrintPreview::_ViewPrintPreview(QWidget* parent, const QImage& img, const QString& title, const QString& doc_name)
    : _PrintPreviewDialog(parent, title,
                          {{QStringLiteral("彩色"), QStringLiteral("color")}, {QStringLiteral("灰度"), QStringLiteral("gray")}},
                          2, doc_name) {
  _img = img;
  _refresh();
}

QImage _ViewPrintPreview::_image_for_mode(const QString& mode) {
  if (mode == u"gray") return _image_gray(_img, false);
  return _img;
}

}  // namespace orvu::mainwin
