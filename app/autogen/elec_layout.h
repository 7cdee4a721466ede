#pragma once
// A room's switches and sockets: the switch beside the widest door, sockets
// behind or beside their anchor pieces, each snapped onto the room outline,
// kept 200 mm from the others and clear of the openings they would cut into.

#include "autogen/lamps_elec.h"
#include "autogen/placement_services.h"
#include "base/value.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::models {
class Project;
struct Room;
}  // namespace orvu::models

namespace orvu::autogen {

struct ElecPoint {
  double x = 0.0, y = 0.0;
  int rot = 0;
};
// The switch seed beside the room's widest door (at least 500 mm) with the
// plate's rotation; none when the room has no such door with room for a plate.
std::optional<ElecPoint> _elec_door_point(models::Project& project, const models::Room& room);
// The point w/2 + 30 mm inside the ends of the nearest edge long enough for a
// plate, 16 mm into the room, with the rotation that backs it onto that edge.
std::optional<ElecPoint> _elec_snap(double x, double y, const std::vector<Edge>& edges, double w = ELEC_W);
// The first spot 0, ±210, ±420, ±630 mm along the wall at least 200 mm from every used point.
std::optional<geom::Point> _elec_shift(double px, double py, int rot, const std::vector<geom::Point>& used);
// True when a plate h high centred hc above the floor at (px, py) cuts into
// an opening of a room wall it stands in front of.
bool _elec_blocked(models::Project* project, const models::Room* room, double px, double py, double hc, double h);
// Places one fitting: appends its record {key, cx, cy, rot, z} to out and its
// point to used; false (nothing appended) when it finds no place.
bool _elec_add(std::vector<Value>& out, std::vector<geom::Point>& used, const std::string& key, double x, double y,
               int rot, double hc, const std::vector<Edge>& edges, models::Project* project = nullptr,
               const models::Room* room = nullptr);
// The room's switch and socket records by its kind's rows, in placing order.
std::vector<Value> layout_elec(models::Project& project, const models::Room& room, const geom::Ring& poly,
                               const std::vector<Rect>& rects = {}, std::string_view kind = {});

}  // namespace orvu::autogen
