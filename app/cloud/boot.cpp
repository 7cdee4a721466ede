#include "cloud/boot.h"

namespace orvu::cloud {

void boot(QWidget* /*win*/) {
  // The heartbeat and the silent update check join with the online services.
}

}  // namespace orvu::cloud
