/*
 * Starts the heartbeat, then queues an update check only when both the build switch and the stored
 * setting allow it.
 */
#include "cloud/boot.h"

#include "base/value.h"
#include "cloud/cloud.h"
#include "cloud_ui/cloud_ui.h"
#include "heartbeat/heartbeat.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace orvu::cloud {

void boot(QWidget* win) {
  heartbeat::HeartbeatService::instance().start();
  if (!AUTO_CHECK_UPDATE() || !truthy(get_value(K_AUTO_UPDATE, true))) return;
  const QPointer<QWidget> owner(win);
  // Tells a window destroyed during the wait from a null one, which still gets its check.
  const bool had_window = win != nullptr;
  QTimer::singleShot(3000, [owner, had_window] {
    if (had_window && !owner) return;  // the window is gone: nothing to show the outcome over
    cloud_ui::check_update(owner.data(), false);
  });
}

}  // namespace orvu::cloud
