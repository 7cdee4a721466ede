#include "mainwin/print_preview.h"

#include "mainwin/mw_consts.h"
#include "prompts/prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <exception>

namespace orvu::mainwin {

_PlanPrintPreview::_PlanPrintPreview(QWidget* parent, const QImage& image, std::function<QImage()> mono)
    : QDialog(parent), img(image), mono_src(std::move(mono)) {
  setWindowTitle(QStringLiteral("打印平面图"));
  resize(900, 680);
  auto* lay = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  mode_box = new QComboBox(this);
  mode_box->addItems({QStringLiteral("彩色"), QStringLiteral("灰度"), QStringLiteral("黑白")});
  paper_box = new QComboBox(this);
  for (const PrintPaper& p : _PRINT_PAPERS) paper_box->addItem(QString::fromUtf8(p.label));
  auto* btn = new QPushButton(QStringLiteral("打印…"), this);
  bar->addWidget(mode_box);
  bar->addWidget(paper_box);
  bar->addStretch(1);
  bar->addWidget(btn);
  lay->addLayout(bar);
  view = new QLabel(this);
  view->setAlignment(Qt::AlignCenter);
  view->setMinimumSize(200, 150);
  lay->addWidget(view, 1);
  connect(mode_box, &QComboBox::currentIndexChanged, this, [this] { _show_mode(); });
  connect(btn, &QPushButton::clicked, this, [this] { _print(); });
  _show_mode();
}

QImage _PlanPrintPreview::image_for(int mode) {
  if (mode == 1) return img.convertToFormat(QImage::Format_Grayscale8);
  if (mode == 2) {
    if (!_mono) {
      // A black-and-white sheet that cannot be painted falls back to colour.
      try {
        _mono = mono_src ? mono_src() : img;
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        _mono = img;
      }
      if (_mono->isNull()) _mono = img;
    }
    return *_mono;
  }
  return img;
}

void _PlanPrintPreview::_show_mode() {
  const QImage shown = image_for(mode_box->currentIndex());
  if (shown.isNull()) return;
  view->setPixmap(QPixmap::fromImage(shown.scaled(860, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void _PlanPrintPreview::print_to(QPrinter& printer) {
  const PrintPaper& paper = _PRINT_PAPERS[static_cast<std::size_t>(std::max(0, paper_box->currentIndex()))];
  printer.setPageSize(QPageSize(paper.size));
  printer.setPageOrientation(paper.orient);
  const QImage page = image_for(mode_box->currentIndex());
  QPainter p;
  if (page.isNull() || !p.begin(&printer)) return;
  const QRect area = p.viewport();
  const QSize sz = page.size().scaled(area.size(), Qt::KeepAspectRatio);
  const QRect target(area.x() + (area.width() - sz.width()) / 2, area.y() + (area.height() - sz.height()) / 2,
                     sz.width(), sz.height());
  p.drawImage(target, page);
  p.end();
}

void _PlanPrintPreview::_print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dlg(&printer, this);
  if (prompts::prompts().run_dialog(dlg) != QDialog::Accepted) return;
  print_to(printer);
}

}  // namespace orvu::mainwin
