#pragma once
// A tab container for a narrow column: a slim bar of tab buttons on the left
// whose labels run top to bottom, one character per line, and a stack of pages.

#include <QList>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

class QButtonGroup;
class QStackedWidget;

namespace orvu::mainwin {

// A tab button: the label's characters stacked, one per line, painted at the
// bar's own glyph pitch (the font's line height would make the column too tall
// for a laptop screen).
class SideTabButton : public QToolButton {
  Q_OBJECT

 public:
  explicit SideTabButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// The small slash drawn between two neighbouring tab buttons.
class SlashDivider : public QWidget {
  Q_OBJECT

 public:
  static constexpr int H = 14;

  explicit SlashDivider(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class SideTabs : public QWidget {
  Q_OBJECT

 public:
  static constexpr int BAR_MIN = 44;  // also the bar's width before the first tab
  // Button height per character of the longest label: a 12 px glyph and a small gap,
  // so seven four-character tabs fit beside a 768 px high screen's editor.
  static constexpr int CHAR_H = 16;
  static constexpr int PAD_V = 10;
  static constexpr int PAD_H = 12;

  explicit SideTabs(QWidget* parent = nullptr);

  // Tabs are only ever appended, so a returned index stays valid.
  int addTab(QWidget* page, const QString& label);
  int count() const;
  QWidget* widget(int i) const;
  QString tabText(int i) const;
  int currentIndex() const;
  void setCurrentIndex(int i);
  QWidget* currentWidget() const;
  void setCurrentWidget(QWidget* w);

  void _on_click(int i);
  void _relayout_bar();

 private:
  QStringList _names;
  QList<SideTabButton*> _btns;
  QList<QWidget*> _pages;  // each shown in a scroll area of the stack
  QStackedWidget* _stack = nullptr;
  QButtonGroup* _grp = nullptr;
  QWidget* _bar = nullptr;
};

}  // namespace orvu::mainwin
