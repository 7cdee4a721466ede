#pragma once
// The main window's bottom edge: a status bar with a centred copyright footer,
// and a label that behaves like a link (the diagnosis badge).

#include <QLabel>
#include <QStatusBar>

namespace orvu::mainwin {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(const QString& text = {}, QWidget* parent = nullptr);

 Q_SIGNALS:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
};

class StatusBar : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusBar(QWidget* parent = nullptr);

  // The footer: placed by hand over the middle of the bar, outside the bar's
  // layout, so messages and permanent widgets neither move nor hide it.
  QLabel* copyright = nullptr;

  void _center();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
};

}  // namespace orvu::mainwin
