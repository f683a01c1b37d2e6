#include "tools/mapgen/state_outline.h"

#include <algorithm>
#include <set>

namespace {

using Kind = JsonValue::Kind;

// Collects the arc indices of a ring list, a polygon list or deeper nesting.
bool collect_arcs(const JsonValue& value, std::set<long>& arcs, int depth) {
  if (depth > 4) return false;
  if (value.kind == Kind::number) {
    const long index = static_cast<long>(value.number);
    arcs.insert(index < 0 ? ~index : index);  // ~i is arc i reversed
    return true;
  }
  if (value.kind != Kind::array) return false;
  for (const auto& item : value.items) {
    if (!collect_arcs(item, arcs, depth + 1)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::vector<GeoLine>> read_state_lines(const JsonValue& topology,
                                                     std::span<const std::string> left_out_ids) {
  const JsonValue* transform = json_member(topology, "transform");
  const JsonValue* arcs = json_member(topology, "arcs");
  const JsonValue* objects = json_member(topology, "objects");
  const JsonValue* states = objects ? json_member(*objects, "states") : nullptr;
  const JsonValue* geometries = states ? json_member(*states, "geometries") : nullptr;
  const JsonValue* scale = transform ? json_member(*transform, "scale") : nullptr;
  const JsonValue* translate = transform ? json_member(*transform, "translate") : nullptr;
  if (!arcs || arcs->kind != Kind::array || !geometries || geometries->kind != Kind::array || !scale || !translate ||
      scale->items.size() != 2 || translate->items.size() != 2) {
    return std::nullopt;
  }

  std::set<long> kept;
  for (const auto& geometry : geometries->items) {
    const JsonValue* id = json_member(geometry, "id");
    if (id && std::find(left_out_ids.begin(), left_out_ids.end(), id->text) != left_out_ids.end()) continue;
    const JsonValue* rings = json_member(geometry, "arcs");
    if (!rings || !collect_arcs(*rings, kept, 0)) return std::nullopt;
  }

  std::vector<GeoLine> lines;
  for (long index : kept) {
    if (index < 0 || static_cast<std::size_t>(index) >= arcs->items.size()) return std::nullopt;
    const JsonValue& arc = arcs->items[static_cast<std::size_t>(index)];
    GeoLine line;
    double x = 0.0;
    double y = 0.0;
    for (const auto& delta : arc.items) {
      if (delta.items.size() < 2) return std::nullopt;
      x += delta.items[0].number;  // positions are running sums of deltas
      y += delta.items[1].number;
      line.push_back({y * scale->items[1].number + translate->items[1].number,
                      x * scale->items[0].number + translate->items[0].number});
    }
    lines.push_back(std::move(line));
  }
  return lines;
}
