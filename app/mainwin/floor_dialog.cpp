#include "mainwin/floor_dialog.h"

#include "mainwin/main_window.h"
#include "mainwin/mw_consts.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace orvu::mainwin {

_FloorDialog::_FloorDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QStringLiteral("楼层设置"));
  auto* lay = new QVBoxLayout(this);
  auto* list = new QListWidget(this);
  for (int i = 0; i < win.project.floor_count(); ++i)
    list->addItem(QString::fromStdString(win.project.floor_name(i)) + QStringLiteral("　") +
                  _elev_text(win.project.floor_z(i)));
  lay->addWidget(list, 1);
  auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(box);
}

}  // namespace orvu::mainwin
