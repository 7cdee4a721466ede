/*
 * Answers a manual update check with a fixed failure warning and shows the agreement title in a
 * modal dialog.
 */
#include "cloud/cloud_ui.h"

#include "cloud/legal.h"
#include "prompts/prompts.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvu::cloud_ui {

void check_update(QWidget* parent, bool manual) {
  // An automatic check, such as the one boot queues, ends here without a message.
  if (!manual) return;
  prompts::prompts().warn(parent, QStringLiteral("检查更新"),
                          QStringLiteral("检查更新失败：%1").arg(QStringLiteral("在线服务尚未接入")));
}

void show_agreement(QWidget* parent) {
  // Lives on the stack and deletes its child widgets on return, so run_dialog has to block.
  QDialog dlg(parent);
  dlg.setWindowTitle(QString::fromUtf8(legal::TITLE));
  dlg.resize(660, 640);
  auto* lay = new QVBoxLayout(&dlg);
  auto* text = new QPlainTextEdit(&dlg);
  text->setReadOnly(true);
  text->setPlainText(QString::fromUtf8(legal::TITLE));
  lay->addWidget(text, 1);
  auto* close = new QPushButton(QStringLiteral("关闭"), &dlg);
  QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
  lay->addWidget(close, 0, Qt::AlignRight);
  prompts::prompts().run_dialog(dlg);
}

}  // namespace orvu::cloud_ui
