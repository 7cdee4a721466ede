#pragma once
// The main window's bottom edge: a status bar with a copyright footer beside
// its messages, and a label that behaves like a link (the diagnosis badge).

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

  // The footer: the first permanent widget, so the message area ends at its
  // left edge and a message never runs under it; messages do not hide it.
  QLabel* copyright = nullptr;

  // Where the message is drawn: from the left edge to the footer.
  QRect message_rect() const;

 protected:
  // A message longer than its area ends in "…" and the bar's tooltip holds it whole.
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void _sync_tip();
};

}  // namespace orvu::mainwin
