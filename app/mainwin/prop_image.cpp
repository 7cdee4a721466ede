/*
 * Builds the row with which a form picks or clears an image file, and reads that file's state for
 * the form. image_row makes the two buttons and has show_image fill the first with file name and
 * thumbnail; image_stamp condenses the file's state into text that can be compared later. A path
 * value that is not a string counts as empty throughout.
 */
#include "mainwin/prop_util.h"
#include "mainwin/wrap_buttons.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>

namespace orvu::mainwin::prop {

void show_image(WrapButton& b, const Value& path) {
  const QString p = qs(path.is_string() ? path.get<std::string>() : std::string());
  // Cleared first, so that the early returns below leave no earlier thumbnail behind.
  b.setIcon(QIcon());
  if (p.isEmpty()) {
    b.setText(QStringLiteral("选择图片…"));
    return;
  }
  // A FIFO or device would block the GUI thread; a folder is no image.
  const QFileInfo fi(p);
  QImage img;
  if (fi.isFile()) {
    QImageReader reader(p);  // keeps Qt's allocation limit
    img = reader.read();
  }
  // A missing file and one that cannot be decoded both end here.
  if (img.isNull()) {
    b.setText(QStringLiteral("图片丢失，重新选择…"));
    return;
  }
  b.setText(fi.fileName());
  b.setIcon(QIcon(QPixmap::fromImage(img).scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Path, size and modification time together, so a picture replaced under the same name gives a
// different stamp. A missing file gives the path with "|-", an empty path an empty stamp.
QString image_stamp(const Value& path) {
  const QString p = qs(path.is_string() ? path.get<std::string>() : std::string());
  if (p.isEmpty()) return {};
  const QFileInfo fi(p);
  if (!fi.isFile()) return p + QStringLiteral("|-");
  return p + QStringLiteral("|%1|%2").arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch());
}

QString start_dir(const Value& path) {
  const QString p = qs(path.is_string() ? path.get<std::string>() : std::string());
  return p.isEmpty() ? QString() : QFileInfo(p).path();
}

// The returned widget has no parent yet; the caller must place it in a layout or own it.
QWidget* image_row(const Value& path, const QString& tip, const QString& clear_tip, std::function<void()> pick,
                   std::function<void()> clear) {
  auto* box = new QWidget;
  auto* lay = new QHBoxLayout(box);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(4);
  auto* img = new WrapButton;
  img->setMinimumHeight(26);
  img->setToolTip(tip);
  img->setObjectName(QStringLiteral("imageButton"));
  lay->addWidget(img, 1);
  auto* clr = new QPushButton(QStringLiteral("清除"));
  clr->setFixedSize(52, 26);
  if (!clear_tip.isEmpty()) clr->setToolTip(clear_tip);
  lay->addWidget(clr);
  QObject::connect(img, &QPushButton::clicked, img, std::move(pick));
  QObject::connect(clr, &QPushButton::clicked, clr, std::move(clear));
  show_image(*img, path);
  return box;
}

}  // namespace orvu::mainwin::prop
