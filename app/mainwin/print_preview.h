#pragma once
// Printing one ready-made image (a plan sheet or a 3D picture) on one page:
// a modal preview with printer, paper and colour mode, wheel zoom about the
// cursor, drag panning and a double-click to fit the page. The image is never
// re-rendered for the page: it is scaled as a whole to the printable area.

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QComboBox;
class QGraphicsView;
class QPaintDevice;
class QPrintPreviewWidget;
class QPrinter;
class QWheelEvent;

namespace orvu::mainwin {

// 8-bit grey of `img`; with `mono` a 1-bit picture in which only pixels about
// 180/255 or lighter stay white, and every drawn line, however light, prints
// black: only fills turn white. `img` is not changed.
QImage _image_gray(const QImage& img, bool mono);

// Where an iw x ih image lands in `area`: scaled to fill it on one axis,
// aspect kept, centred on the other (an empty image counts as 1 x 1).
QRectF _fit_rect(const QRectF& area, int iw, int ih);

// Paints `img` fitted into the printable area of `dev` (less `margin_mm` on
// every side). False when no painter could be opened on the device.
bool _paint_image_fit(QPaintDevice& dev, const QImage& img, double margin_mm = 0.0);

class _PrintPreviewDialog : public QDialog {
  Q_OBJECT

 public:
  // colors: (label, key) pairs; the first key is the initial mode.
  _PrintPreviewDialog(QWidget* parent, const QString& title, const std::vector<std::pair<QString, QString>>& colors,
                      int paper_index = 0, const QString& doc_name = {});
  ~_PrintPreviewDialog() override;

  // The image that mode `mode` prints; a null image leaves the page blank.
  // Each concrete dialog answers; the base has none.
  virtual QImage _image_for_mode(const QString& mode);

  void _on_printer(const QString& name);
  void _on_paper(int idx);
  void _on_color(int idx);
  void _do_print();
  void _paint(QPrinter* printer);
  void _wheel_zoom(QWheelEvent* ev, QObject* obj);
  void _zoom_at(double factor, std::optional<QPointF> pos = std::nullopt);
  void _fit_page();
  void _refresh();
  void _apply_paper();

  bool eventFilter(QObject* obj, QEvent* ev) override;

  QImage _img;  // null until the concrete dialog sets it
  QString _mode;
  std::unique_ptr<QPrinter> printer;
  QComboBox* cb_printer = nullptr;
  QComboBox* cb_paper = nullptr;
  QComboBox* cb_color = nullptr;
  QPrintPreviewWidget* preview = nullptr;
  QGraphicsView* _view = nullptr;
  std::optional<double> _zoom;
  QList<QPointer<QObject>> _watch;

 private:
  // Set by _paint when the printer would not start; read by _do_print.
  bool _paint_failed = false;
};

// A plan sheet in colour, grey or black and white. The black-and-white sheet
// is rendered by `mono_src` only when first needed, once per dialog.
class _PlanPrintPreview : public _PrintPreviewDialog {
  Q_OBJECT

 public:
  _PlanPrintPreview(QWidget* parent, const QImage& img, std::function<QImage()> mono_src = {});

  QImage _image_for_mode(const QString& mode) override;
  QImage _mono_image();

  std::function<QImage()> _mono_src;
  std::optional<QImage> _mono;
};

// A 3D picture in colour or grey.
class _ViewPrintPreview : public _PrintPreviewDialog {
  Q_OBJECT

 public:
  _ViewPrintPreview(QWidget* parent, const QImage& img, const QString& title = QStringLiteral("打印 3D 效果图"),
                    const QString& doc_name = QStringLiteral("3D 效果图"));

  QImage _image_for_mode(const QString& mode) override;
};

}  // namespace orvu::mainwin
