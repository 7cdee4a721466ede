#pragma once
// The print preview of a plan sheet "打印平面图": the sheet in colour, grey or
// black and white, printed on the chosen paper. Least version: one fitted
// page, no zoom.

#include <QDialog>
#include <QImage>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QPrinter;

namespace orvu::mainwin {

class _PlanPrintPreview : public QDialog {
  Q_OBJECT

 public:
  _PlanPrintPreview(QWidget* parent, const QImage& img, std::function<QImage()> mono_src = {});

  // The image of a colour mode: 0 colour, 1 grey, 2 black and white.
  QImage image_for(int mode);
  // Paints the image of the chosen mode fitted into the printer's page.
  void print_to(QPrinter& printer);
  void _print();

  QImage img;
  std::function<QImage()> mono_src;
  std::optional<QImage> _mono;
  QComboBox* mode_box = nullptr;
  QComboBox* paper_box = nullptr;
  QLabel* view = nullptr;

 private:
  void _show_mode();
};

}  // namespace orvu::mainwin
