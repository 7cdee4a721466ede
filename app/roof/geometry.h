#pragma once
// The whole roof of one storey, the one entry every roof consumer reads:
// covered rooms, their united outline, volumes, one part per volume, merged
// with the design notes. The built parts of the last CACHE_MAX distinct
// inputs are kept.

#include "roof/record.h"

#include <optional>
#include <string>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

// The roof of storey `idx` (the roof storey when none; any value converting
// to a whole number). A record with `ok` false and `why` when no roof can be
// made; other errors propagate.
RoofRecordPtr geometry(models::Project& project, const std::optional<Value>& idx = std::nullopt);

// The cache key: everything that shapes the parts, read before any of them
// is built. `raw` is the stored roof record: which catalogue keys the user
// stored decides the wings' values. `outlines` are the covered rooms'
// outlines in room order, taken exactly.
std::string _sig_of(int idx, const Value& p, const Value& raw, const std::vector<Ring>& outlines, double z_wall);

// The whole roof record from its built parts (at least one).
RoofRecordPtr _merge_parts(int i, const Value& p, const std::vector<RoofRecordPtr>& parts,
                           std::vector<RoomPtr> covers, std::vector<RoomPtr> skipped, std::vector<Ring> holes);

// Signatures kept in the cache, oldest first.
std::vector<std::string> _cache_keys();

}  // namespace orvu::roof
