/*
 * Lays out an explanatory note, the report made from the analysis result, and two buttons. It
 * changes no room itself: the caller must act on the accepted or rejected outcome.
 */
#include "mainwin/zone_dialog.h"

#include "zone/zone.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvu::mainwin {

_ZoneDialog::_ZoneDialog(QWidget* parent, const Value& res) : QDialog(parent) {
  setWindowTitle(QStringLiteral("户型功能区分析"));
  resize(640, 580);
  auto* lay = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("分析依据 = 整张图纸：净面积 / 长宽比、门窗落在墙哪一侧（一侧户外 = 外门/外窗，两侧都是房间 = 内门）、房间之间的连通与入户位置、外窗朝向（图纸上方为北）。点「按此划分功能区」会覆盖房间名称与用途。"), this);
  note->setWordWrap(true);
  lay->addWidget(note);
  text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  // Report lines stay whole and scroll sideways, so text lined up in columns is not broken.
  text->setLineWrapMode(QPlainTextEdit::NoWrap);
  text->setPlainText(QString::fromStdString(zone::report(res)));
  // The stretch of 1 gives spare height to the report when the dialog grows.
  lay->addWidget(text, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  btn_close = new QPushButton(QStringLiteral("关闭"), this);
  btn_apply = new QPushButton(QStringLiteral("按此划分功能区"), this);
  btn_apply->setDefault(true);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
  connect(btn_apply, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(btn_close);
  row->addWidget(btn_apply);
  lay->addLayout(row);
}

}  // namespace orvu::mainwin
