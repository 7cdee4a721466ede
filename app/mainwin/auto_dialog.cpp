#include "mainwin/auto_dialog.h"

#include "mainwin/main_window.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace orvu::mainwin {

_AutoDialog::_AutoDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QStringLiteral("一键生成装修方案"));
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(box);
}

}  // namespace orvu::mainwin
