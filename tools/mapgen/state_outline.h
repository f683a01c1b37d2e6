#pragma once

// The lines of a states TopoJSON topology: every arc that bounds one of the
// states kept, decoded once, so a boundary shared by two states is drawn once.

#include "northdev/map_projection.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using GeoLine = std::vector<GeoPoint>;

// The topology's JSON; nothing for a text that is not JSON.
std::optional<nlohmann::json> read_topology(std::string_view text);

// Returns nothing when the topology lacks the quantisation transform, the
// arcs or objects.states, or refers to an arc it does not have.
std::optional<std::vector<GeoLine>> read_state_lines(const nlohmann::json& topology,
                                                     std::span<const std::string> left_out_ids);
