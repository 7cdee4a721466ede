#pragma once
// The height link switch of the wall form (a small square toggle with a hook
// above and below it) and the push button of the style chips.

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <functional>

namespace orvu::mainwin {

inline constexpr int LINK_BTN_W = 20;    // side of the square switch button
inline constexpr int LINK_ICON_PX = 18;  // icon size inside it
inline constexpr char LINK_QSS[] =
    "#linkToggle{background:rgba(47,53,64,0.08);border:none;border-radius:5px;padding:1px;}"
    "#linkToggle:hover{background:rgba(47,53,64,0.16);}"
    "#linkToggle:pressed{background:rgba(47,53,64,0.24);}"
    "#linkToggle:checked{background:rgba(233,96,59,0.22);}"
    "#linkToggle:checked:hover{background:rgba(233,96,59,0.32);}";

// The switch knows nothing of walls: its user sets icon and tooltip and
// listens to the state. The button carries the state and is public, so a user
// may also connect to btn->toggled directly.
class HeightLinkSwitch : public QWidget {
  Q_OBJECT

 public:
  static constexpr int btn_px = LINK_BTN_W;
  static constexpr int arm = 15;  // length of each hook's arm
  static constexpr int stub = 5;  // gap above and below the button

  // on_toggle hears every later change of state, never the initial one.
  explicit HeightLinkSwitch(bool checked = false, std::function<void(bool)> on_toggle = {},
                            QWidget* parent = nullptr);

  QToolButton* btn = nullptr;

  bool isChecked() const;
  void setChecked(bool on);
  void setIcon(const QIcon& icon);
  // Hides QWidget::setToolTip (not virtual): sets the tip on the button and on
  // the switch, so it shows over the hooks too. A call through a QWidget
  // pointer reaches the switch only.
  void setToolTip(const QString& text);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A push button whose width is left wholly to its layout.
class ChipButton : public QPushButton {
  Q_OBJECT

 public:
  explicit ChipButton(QWidget* parent = nullptr);
  QSize minimumSizeHint() const override;
};

}  // namespace orvu::mainwin
