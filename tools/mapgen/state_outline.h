#pragma once

// The lines of a states TopoJSON topology: every arc that bounds one of the
// states kept, decoded once, so a boundary shared by two states is drawn once.

#include "tools/mapgen/json_reader.h"
#include "tools/mapgen/map_projection.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

using GeoLine = std::vector<GeoPoint>;

// Returns nothing when the topology lacks the quantisation transform, the
// arcs or objects.states, or refers to an arc it does not have.
std::optional<std::vector<GeoLine>> read_state_lines(const JsonValue& topology,
                                                     std::span<const std::string> left_out_ids);
