#include "mainwin/window_guards.h"

#include "mainwin/emphasis.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHelpEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace orvu::mainwin {

namespace {

// A title bar and border as the usual window managers draw them, for windows
// whose frame is not known yet (before the first show).
constexpr QMargins TYPICAL_FRAME{4, 30, 4, 4};

// Widgets whose value a stray wheel turn would change. Scroll bars are
// sliders too, but the wheel is what they are for.
bool wheel_changes_value(const QObject* o) {
  if (qobject_cast<const QScrollBar*>(o)) return false;
  return qobject_cast<const QAbstractSpinBox*>(o) || qobject_cast<const QAbstractSlider*>(o) ||
         qobject_cast<const QComboBox*>(o);
}

bool fits_as_window(const QWidget* w) {
  if (!w->isWindow()) return false;
  const Qt::WindowType t = w->windowType();
  return t == Qt::Window || t == Qt::Dialog || t == Qt::Sheet || t == Qt::Tool;
}

// The wheel over a value widget the user is not working in scrolls the page
// that holds it (the nearest scroll area); with none, it goes on to the
// widget's parents as Qt passes on a wheel event nobody took.
void pass_to_page(QWidget* w, QWheelEvent* e) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    auto* area = qobject_cast<QAbstractScrollArea*>(p);
    if (!area) continue;
    QWidget* vp = area->viewport();
    QWheelEvent page(vp->mapFromGlobal(e->globalPosition()), e->globalPosition(), e->pixelDelta(), e->angleDelta(),
                     e->buttons(), e->modifiers(), e->phase(), e->inverted(), e->source());
    QCoreApplication::sendEvent(vp, &page);
    e->accept();
    return;
  }
  e->ignore();
}

class WindowGuards : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Polish:
        // Before the first event reaches it: a wheel must not give the focus.
        if (wheel_changes_value(o)) {
          auto* w = static_cast<QWidget*>(o);
          if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
        }
        break;
      case QEvent::Wheel:
        if (wheel_changes_value(o) && !static_cast<QWidget*>(o)->hasFocus()) {
          pass_to_page(static_cast<QWidget*>(o), static_cast<QWheelEvent*>(e));
          return true;
        }
        break;
      case QEvent::ToolTip:
        // Tips written with **...** emphasis show it bold, never as asterisks.
        if (o->isWidgetType()) {
          auto* w = static_cast<QWidget*>(o);
          const QString tip = w->toolTip();
          if (tip.contains(QStringLiteral("**"))) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), bold_marks(tip, Qt::mightBeRichText(tip)), w);
            return true;
          }
        }
        break;
      case QEvent::Show:
        if (o->isWidgetType() && fits_as_window(static_cast<QWidget*>(o))) {
          auto* w = static_cast<QWidget*>(o);
          // The size before the window is placed, so that it is placed
          // (centred) at the size it will have; the place once it stands.
          fit_to_screen(*w);
          QTimer::singleShot(0, w, [w] { fit_to_screen(*w); });
        }
        break;
      default:
        break;
    }
    return false;
  }
};

}  // namespace

QMargins frame_reserve(const QWidget& w) {
  QMargins m = TYPICAL_FRAME;
  if (const QWindow* h = w.windowHandle()) {
    const QMargins f = h->frameMargins();
    m = QMargins(std::max(m.left(), f.left()), std::max(m.top(), f.top()), std::max(m.right(), f.right()),
                 std::max(m.bottom(), f.bottom()));
  }
  return m;
}

void fit_to_screen(QWidget& w) {
  if (w.isMaximized() || w.isFullScreen()) return;
  const QScreen* s = w.screen();
  if (!s) s = QGuiApplication::primaryScreen();
  if (!s) return;
  const QMargins m = frame_reserve(w);
  const QRect room = s->availableGeometry().marginsRemoved(m);
  if (room.width() <= 0 || room.height() <= 0) return;
  const QSize size = w.size().boundedTo(room.size());
  if (size != w.size()) {
    // A minimum larger than the screen would keep the window from shrinking;
    // its pages scroll instead.
    w.setMinimumSize(w.minimumSize().boundedTo(room.size()));
    w.resize(size);
  }
  // The client area, moved into the room; the frame moves with it.
  const QRect g(w.geometry().topLeft(), w.size());
  if (room.contains(g)) return;
  const QPoint to(std::clamp(g.left(), room.left(), room.right() - g.width() + 1),
                  std::clamp(g.top(), room.top(), room.bottom() - g.height() + 1));
  w.move(w.pos() + (to - g.topLeft()));
}

void install_window_guards() {
  static WindowGuards* guards = nullptr;
  if (guards || !qApp) return;
  guards = new WindowGuards(qApp);
  qApp->installEventFilter(guards);
}

}  // namespace orvu::mainwin
