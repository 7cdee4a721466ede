#pragma once
// The timber-floor edits of a room, as the room form's timber-floor section
// calls them: store one setting, rebuilding the members when the room already
// has some; switch the floor off (removing the members) or build it. Each is
// one undo step and ends in the main window's change handling, which rebuilds
// the panel.

#include "base/value.h"

#include <memory>
#include <string>

namespace orvu::models {
struct Room;
}

namespace orvu::mainwin {

class MainWindow;

namespace wf_edit {

using RoomPtr = std::shared_ptr<models::Room>;

void _set_room_wf_on(MainWindow& win, const RoomPtr& room, const Value& v);
void _set_room_wf_kind(MainWindow& win, const RoomPtr& room, const Value& kind);
void _set_room_wf_h(MainWindow& win, const RoomPtr& room, const Value& v);
void _set_room_wf_pitch(MainWindow& win, const RoomPtr& room, const Value& v);
void _set_room_wf_opt(MainWindow& win, const RoomPtr& room, const std::string& key, const Value& v);
// Builds (or rebuilds) the room's members; a null room means the room
// selected on the canvas.
void _build_woodfloor(MainWindow& win, RoomPtr room);

}  // namespace wf_edit
}  // namespace orvu::mainwin
