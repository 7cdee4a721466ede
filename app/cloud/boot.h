#pragma once
// Online-services boot hook, called once by the entry sequence after the main
// window is shown.

class QWidget;

namespace orvu::cloud {

// Starts the online services for `win` (may be null). Errors reach the caller.
void boot(QWidget* win);

}  // namespace orvu::cloud
