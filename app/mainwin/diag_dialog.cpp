#include "mainwin/diag_dialog.h"

#include "diag/diag.h"
#include "mainwin/main_window.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvu::mainwin {

namespace {

QString level_text(const std::string& level) {
  if (level == "error") return QStringLiteral("错误");
  if (level == "warn") return QStringLiteral("可疑");
  return QStringLiteral("提示");
}

}  // namespace

_DiagDialog::_DiagDialog(MainWindow& w) : QDialog(&w), win(w) {
  setWindowTitle(QStringLiteral("结构体检"));
  resize(940, 600);
  auto* lay = new QVBoxLayout(this);
  table = new QTableWidget(0, static_cast<int>(COLS.size()), this);
  table->setHorizontalHeaderLabels(COLS);
  table->horizontalHeader()->setStretchLastSection(true);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lay->addWidget(table, 1);
  connect(&win.canvas(), &canvas::Canvas::changed, this, [this] {
    if (isVisible()) reload();
  });
  reload();
}

void _DiagDialog::reload() {
  ++reloads;
  const auto found = diag::inspect(win.project);
  table->setRowCount(static_cast<int>(found.size()));
  for (int r = 0; r < static_cast<int>(found.size()); ++r) {
    const diag::Finding& f = found[static_cast<std::size_t>(r)];
    table->setItem(r, 0, new QTableWidgetItem(level_text(f.level)));
    table->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(f.where)));
    table->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(f.what)));
    table->setItem(r, 3, new QTableWidgetItem(QString::fromStdString(f.why + " / " + f.how)));
  }
}

}  // namespace orvu::mainwin
