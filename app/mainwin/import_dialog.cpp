/*
 * Asks for the length unit of each model file and shows the size that follows from it. The
 * constructor builds one grid row per entry of rows; the row's combo box and label have the same
 * index in units and sizes, so the three vectors must stay in step. Picking a unit runs that row's
 * lambda, which passes size_of through size_text into the label.
 */
#include "mainwin/import_dialog.h"

#include "base/num.h"
#include "mesh/units.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace orvu::mainwin {

namespace {

// Whole millimetres, at least 1; a size that is no finite number reads 1.
double whole(double v) {
  // The bound leaves the rounding a value that a 64-bit integer can hold. Small values go the
  // other way: 0.3 rounds to 0 and is raised to 1.
  if (!std::isfinite(v) || std::fabs(v) > 1e15) return 1.0;
  return num::py_max(1.0, static_cast<double>(num::round_int(v)));
}

}  // namespace

_ImportSizeDialog::_ImportSizeDialog(QWidget* parent, std::vector<ImportRow> rows_in)
    : QDialog(parent), rows(std::move(rows_in)) {
  setWindowTitle(QStringLiteral("导入模型"));
  auto* lay = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral(
      "OBJ 文件不记录长度单位，下面按模型大小猜测；尺寸不对时请改选文件所用的单位。\n导入后仍可在属性栏修改尺寸。"));
  note->setWordWrap(true);
  lay->addWidget(note);

  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->addWidget(new QLabel(QStringLiteral("<b>模型</b>")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("<b>文件单位</b>")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("<b>导入尺寸（宽×深×高）</b>")), 0, 2);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = int(i) + 1;
    auto* name = new QLabel(QFileInfo(rows[i].file).fileName());
    name->setToolTip(rows[i].file);
    auto* unit = new QComboBox;
    unit->setObjectName(QStringLiteral("unit_%1").arg(i));
    int pick = 0;
    double best = INFINITY;
    for (const mesh::Unit u : mesh::UNITS) {
      const double mm = mesh::unit_mm(u);
      unit->addItem(QString::fromUtf8(mesh::unit_name(u)), mm);
      // The unit the measure took, by the nearest factor.
      const double off = std::fabs(std::log(mm / num::py_max(rows[i].measured.unit_mm, 1e-9)));
      // The log of the ratio counts ten times too large and ten times too small alike: for a
      // measured unit of 1000 mm, an entry of 1000 scores 0 and one of 10 scores 4.6. On a tie the
      // first entry stays.
      if (off < best) best = off, pick = unit->count() - 1;
    }
    unit->setCurrentIndex(pick);
    auto* size = new QLabel;
    size->setObjectName(QStringLiteral("size_%1").arg(i));
    units.push_back(unit);
    sizes.push_back(size);
    grid->addWidget(name, r, 0);
    grid->addWidget(unit, r, 1);
    grid->addWidget(size, r, 2);
    // Holds i by value because it runs long after the loop, and needs both push_back calls above
    // to have happened.
    auto show = [this, i] { sizes[i]->setText(size_text(size_of(int(i)))); };
    // Sets the first text by hand: the preselection came before the signal was connected.
    show();
    connect(unit, &QComboBox::currentIndexChanged, this, show);
  }
  grid->setColumnStretch(0, 1);
  auto* scroll = new QScrollArea;
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  lay->addWidget(scroll, 1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("导入"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  lay->addWidget(buttons);
  // 34 pixels a row: 10 rows give 490, and from 11 on the height stays at 520 and the rows scroll.
  resize(560, std::min(520, 150 + 34 * int(rows.size())));
}

// i must name an existing row. A width of 2000 mm measured with a unit of 1000 becomes 20 when 10
// is chosen, as k = 10 / 1000.
data::MeshSize _ImportSizeDialog::size_of(int i) const {
  const ImportRow& r = rows[std::size_t(i)];
  const double chosen = units[std::size_t(i)]->currentData().toDouble();
  // The measure gave millimetres for its own unit; another unit scales them.
  const double k = chosen / num::py_max(r.measured.unit_mm, 1e-9);
  return {whole(r.measured.w * k), whole(r.measured.d * k), whole(r.measured.h * k), chosen};
}

QString _ImportSizeDialog::size_text(const data::MeshSize& s) {
  // The cast drops a fraction; sizes from size_of have none.
  auto mm = [](double v) { return QString::number(static_cast<long long>(v)); };
  return mm(s.w) + QStringLiteral(" × ") + mm(s.d) + QStringLiteral(" × ") + mm(s.h) + QStringLiteral(" mm");
}

}  // namespace orvu::mainwin
