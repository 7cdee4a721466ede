#pragma once
// The two-bedroom flat the first journeys draw: a 9 m x 7 m outline, a
// partition across it and one between the bedrooms (its length typed), a door
// into each room and two windows, all from the window's tools and libraries.

#include "journey_user.h"

#include "base/value.h"
#include "mainwin/asset_pages.h"
#include "models/room.h"

#include <QDir>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace orvu::journeys {

// What the user can tell a room by: its key, name, floor finish and area.
struct RoomSeen {
  std::string key, name, mat;
  double area = 0.0;
  friend bool operator==(const RoomSeen&, const RoomSeen&) = default;
};
void PrintTo(const RoomSeen& r, std::ostream* os);

class FlatJourney : public Journey {
 protected:
  // A point inside each room, clear of the furniture the journeys place.
  static constexpr std::pair<double, double> BED_A{700, 3500}, BED_B{6750, 2000}, LIVING{7000, 5600};

  QString path(const QString& name) const { return QDir(tmp_.path()).filePath(name); }

  // The plan as saving and opening it again would give it back: undo goes
  // through the same reader, which fills in what the file leaves out.
  Value plan();

  // Ctrl+S under `name` in the scratch folder, then a fresh window opens that file with Ctrl+O.
  void save_and_reopen(const QString& name);

  // Zooms out so the flat fits, then draws it; leaves the select tool on.
  void draw_flat();

  // The current storey's room around a plan point (null when none holds it).
  std::shared_ptr<models::Room> room_at(std::pair<double, double> pt);
  RoomSeen seen_at(std::pair<double, double> pt);
  std::vector<RoomSeen> rooms_seen();

  // The room form: a click in the room shows it; its rows by label.
  void select_room(std::pair<double, double> pt);
  QWidget* form_field(const QString& label);
  // Types a new name into the form's name row.
  void rename_room(std::pair<double, double> pt, const QString& name);
  // Moves the form's floor finish one entry down with the arrow key; answers the room's finish then.
  std::string next_floor_finish(std::pair<double, double> pt);
};

}  // namespace orvu::journeys
