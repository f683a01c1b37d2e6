/*
 * Turns TopoJSON text into polylines of latitude and longitude. read_topology parses the text, and
 * read_state_lines takes the result, gathers the arc indices of the geometries it keeps into one
 * set and then decodes each arc in that set. Malformed input met on the way gives nullopt, not a
 * partial list.
 */
#include "tools/mapgen/state_outline.h"

#include <algorithm>
#include <set>

namespace {

using Json = nlohmann::json;

// The member `name` of an object, or nullptr.
const Json* member(const Json& object, const char* name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// Both members of a two-number array, or false.
bool read_pair(const Json* pair, double& first, double& second) {
  // Each test guards the next, so the array is indexed only once its size is known. On false the
  // outputs are untouched.
  if (!pair || !pair->is_array() || pair->size() != 2 || !(*pair)[0].is_number() || !(*pair)[1].is_number()) {
    return false;
  }
  first = (*pair)[0].get<double>();
  second = (*pair)[1].get<double>();
  return true;
}

// Collects the arc indices of a ring list, a polygon list or deeper nesting.
bool collect_arcs(const Json& value, std::set<long>& arcs, int depth) {
  // A polygon's indices sit at depth 2 and a multipolygon's at depth 3, so the limit leaves one
  // level to spare.
  if (depth > 4) return false;
  if (value.is_number_integer()) {
    const long index = value.get<long>();
    // For example, -1 becomes 0 and -5 becomes 4, so both directions of an arc share one entry.
    arcs.insert(index < 0 ? ~index : index);  // ~i is arc i reversed
    return true;
  }
  if (!value.is_array()) return false;
  for (const auto& item : value) {
    if (!collect_arcs(item, arcs, depth + 1)) return false;
  }
  return true;
}

}  // namespace

std::optional<nlohmann::json> read_topology(std::string_view text) {
  // With exceptions off, a parse error comes back as a discarded value.
  Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) return std::nullopt;
  return json;
}

std::optional<std::vector<GeoLine>> read_state_lines(const nlohmann::json& topology,
                                                     std::span<const std::string> left_out_ids) {
  const Json* transform = member(topology, "transform");
  const Json* arcs = member(topology, "arcs");
  const Json* objects = member(topology, "objects");
  const Json* states = objects ? member(*objects, "states") : nullptr;
  const Json* geometries = states ? member(*states, "geometries") : nullptr;
  double scale_x = 0.0, scale_y = 0.0, translate_x = 0.0, translate_y = 0.0;
  if (!arcs || !arcs->is_array() || !geometries || !geometries->is_array() || !transform ||
      !read_pair(member(*transform, "scale"), scale_x, scale_y) ||
      !read_pair(member(*transform, "translate"), translate_x, translate_y)) {
    return std::nullopt;
  }

  // An arc shared with a state left out stays, as long as a kept state uses it too.
  std::set<long> kept;
  for (const auto& geometry : *geometries) {
    const Json* id = member(geometry, "id");
    // A geometry without a string id cannot match the list and is kept.
    if (id && id->is_string() &&
        std::find(left_out_ids.begin(), left_out_ids.end(), id->get_ref<const std::string&>()) != left_out_ids.end()) {
      continue;
    }
    const Json* rings = member(geometry, "arcs");
    if (!rings || !collect_arcs(*rings, kept, 0)) return std::nullopt;
  }

  std::vector<GeoLine> lines;
  for (long index : kept) {
    if (index < 0 || static_cast<std::size_t>(index) >= arcs->size()) return std::nullopt;
    const Json& arc = (*arcs)[static_cast<std::size_t>(index)];
    if (!arc.is_array()) return std::nullopt;
    GeoLine line;
    // The sums restart for each arc: deltas (5, 2) and (1, -1) give positions (5, 2) and (6, 1).
    double x = 0.0;
    double y = 0.0;
    for (const auto& delta : arc) {
      if (!delta.is_array() || delta.size() < 2 || !delta[0].is_number() || !delta[1].is_number()) {
        return std::nullopt;
      }
      x += delta[0].get<double>();  // positions are running sums of deltas
      y += delta[1].get<double>();
      // Latitude goes first, so y comes before x. With a scale of 0.5 and a translation of -100,
      // an x sum of 6 becomes -97.
      line.push_back({y * scale_y + translate_y, x * scale_x + translate_x});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
