#pragma once
// The roof part record (one roof volume built) and the roof geometry record
// (the whole roof of a storey: the first part's entries with the merged ones
// and the lists of the whole roof), one type for both.

#include "base/value.h"
#include "roof/field.h"
#include "roof/triangulate.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
struct Room;
}

namespace orvu::roof {

struct P3 {
  double x = 0.0, y = 0.0, z = 0.0;
  friend bool operator==(const P3&, const P3&) = default;
};

// A framing member: end points, section width and height (mm).
struct Member {
  P3 a, b;
  double w = 0.0, h = 0.0;
};

// A design note: level 0 a statement, 1 a notice.
struct Note {
  int level = 0;
  std::string text;
  friend bool operator==(const Note&, const Note&) = default;
};

struct RoofRecord;
using RoofRecordPtr = std::shared_ptr<const RoofRecord>;
using RoomPtr = std::shared_ptr<models::Room>;

struct RoofRecord {
  bool ok = false;
  std::string why;
  int idx = 0;
  Value p;  // the part's (or the whole roof's) parameter record
  std::string kind;
  Ring base, ring;
  double z_wall = 0.0, ridge_z = 0.0;
  std::shared_ptr<const Field> fld;
  std::vector<Point> pts;
  std::vector<double> zs;
  std::vector<Tri> tris;
  std::vector<std::array<P3, 3>> tris3;
  // End-wall pieces: two bottom corners, two top corners, the outward normal.
  std::vector<std::array<P3, 5>> walls;
  // (polyline, true for a valley line; false for a ridge or hip line).
  std::vector<std::pair<std::vector<P3>, bool>> valleys;
  // Member kind (purlin, rafter, batten, truss) -> members.
  std::map<std::string, std::vector<Member>> members;
  Value meta;  // the volume's VolumeMeta
  int part_k = 0;

  // A part's openings over its courts (the courts less the eave); the whole
  // roof's courts themselves.
  std::vector<Ring> holes;

  // Whole roof only.
  std::vector<RoofRecordPtr> parts;
  std::vector<RoomPtr> covers, skipped;
  std::vector<Note> design;
};

// A failure record: `ok` false with the reason for the user.
RoofRecordPtr roof_failure(std::string why);

}  // namespace orvu::roof
