#pragma once
// The online services' windows as the main window reaches them. Least version
// until the online services land: the update check reports its failure; the
// agreement window shows its title and a close button.

class QWidget;

namespace orvu::cloud_ui {

// Checks for an update; with `manual` a failure is reported in a warning box.
void check_update(QWidget* parent = nullptr, bool manual = false);
// The modal user-agreement window (660 × 640, read-only text, "关闭").
void show_agreement(QWidget* parent = nullptr);

}  // namespace orvu::cloud_ui
