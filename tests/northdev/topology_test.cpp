/*
 * Tests the two steps from topology text to map lines. read_topology judges only whether the text
 * is well-formed JSON; read_state_lines then looks for the transform, the states and their arcs,
 * and fails if they do not fit together. States named in the left-out list drop out, and an arc
 * survives if a kept state uses it. Small inline documents keep the expected points easy to work
 * out by hand.
 */
#include "tools/mapgen/state_outline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StateOutline, ReadsTheTopologysJsonAndRefusesWhatIsNot) {
  const char* const bad[] = {"", "{", "[1,]", "{\"a\" 1}", "\"open", "[1] 2", "tru", "{1: 2}", "[1e]"};
  for (const char* text : bad) EXPECT_FALSE(read_topology(text).has_value()) << text;
  // Deep nesting is read without exhausting the stack, and is no topology.
  const auto deep = read_topology(std::string(100000, '[') + std::string(100000, ']'));
  ASSERT_TRUE(deep.has_value());
  // Nested arrays are valid JSON, so the refusal has to come from this second step.
  EXPECT_FALSE(read_state_lines(*deep, {}).has_value());
  // Escaped identifiers are decoded: "\u0030\u0032" is "02", left out with its arc.
  const auto escaped = read_topology(R"({
    "transform": {"scale": [1, 1], "translate": [0, 0]},
    "objects": {"states": {"geometries": [{"id": "\u0030\u0032", "arcs": [[0]]}, {"id": "05", "arcs": [[1]]}]}},
    "arcs": [[[0, 0], [1, 1]], [[5, 5], [1, 1], [1, 1]]]
  })");
  ASSERT_TRUE(escaped.has_value());
  const std::vector<std::string> left_out{"02"};
  const auto lines = read_state_lines(*escaped, left_out);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 1U);
  // The point count tells which arc was kept: arc 0 has two points, arc 1 has three.
  EXPECT_EQ((*lines)[0].size(), 3U);
}

TEST(StateOutline, DecodesEachKeptArcOnce) {
  // Two states share arc 0 (one of them reversed, ~0 = -1); state "02" is left out with its own arc 2.
  const char* topology = R"({
    "type": "Topology",
    "transform": {"scale": [0.5, 0.25], "translate": [-100, 30]},
    "objects": {"states": {"type": "GeometryCollection", "geometries": [
      {"type": "Polygon", "id": "01", "arcs": [[0, 1]]},
      {"type": "MultiPolygon", "id": "05", "arcs": [[[-1]], [[1]]]},
      {"type": "Polygon", "id": "02", "arcs": [[2]]}
    ]}},
    "arcs": [[[0, 0], [2, 4], [2, -4]], [[10, 10], [1, 1]], [[50, 50], [1, 0]]]
  })";
  const auto json = read_topology(topology);
  ASSERT_TRUE(json.has_value());
  const std::vector<std::string> left_out{"02"};
  const auto lines = read_state_lines(*json, left_out);
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 2U) << "arcs 0 and 1, each once; arc 2 belongs only to a left-out state";
  // Positions are running sums of deltas: (0,0), (2,4), (4,0) -> lon -100, -99, -98; lat 30, 31, 30.
  const GeoLine& first = (*lines)[0];
  ASSERT_EQ(first.size(), 3U);
  EXPECT_DOUBLE_EQ(first[1].longitude, -99.0);
  EXPECT_DOUBLE_EQ(first[1].latitude, 31.0);
  EXPECT_DOUBLE_EQ(first[2].longitude, -98.0);
  EXPECT_DOUBLE_EQ(first[2].latitude, 30.0);
  // Arc 1 starts at 10 and moves by 1, so its second longitude is 11 * 0.5 - 100 = -94.5.
  EXPECT_DOUBLE_EQ((*lines)[1][1].longitude, -94.5);

  // In turn: no transform, a state that refers to arc 3 when there are no arcs, and a point with a
  // single coordinate.
  const char* broken[] = {
      R"({"arcs": [], "objects": {"states": {"geometries": []}}})",
      R"({"transform": {"scale": [1, 1], "translate": [0, 0]}, "arcs": [],
          "objects": {"states": {"geometries": [{"id": "01", "arcs": [[3]]}]}}})",
      R"({"transform": {"scale": [1, 1], "translate": [0, 0]}, "arcs": [[[1]]],
          "objects": {"states": {"geometries": [{"id": "01", "arcs": [[0]]}]}}})",
  };
  for (const char* text : broken) {
    const auto value = read_topology(text);
    // These texts must parse, or the refusal below would not be about their content.
    ASSERT_TRUE(value.has_value()) << text;
    EXPECT_FALSE(read_state_lines(*value, left_out).has_value()) << text;
  }
}

}  // namespace
