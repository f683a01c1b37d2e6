#include "cli/calculator_commands.h"

#include <cmath>
#include <limits>

#include "calculators/calculator_math.h"
#include "cli/output.h"
#include "cli/site_options.h"
#include "console/single.h"

namespace {

constexpr double cm_per_inch = 2.54;
constexpr double cubic_metres_per_cubic_foot = 0.028316846592;

// Lengths are typed in inches, or centimetres with --units cm; the
// arithmetic is the calculators' own, in inches.
struct Units {
  bool centimetres = false;
  const char* name() const { return centimetres ? "cm" : "in"; }
  const char* words() const { return centimetres ? "centimetres" : "inches"; }
};

Units units_from_options(const ParsedOptions& parsed) {
  const auto given = parsed.values.find("units");
  if (given == parsed.values.end() || given->second == "in") return {};
  if (given->second == "cm") return {.centimetres = true};
  throw UsageError(bad_value("units", given->second, "in or cm"));
}

struct Dimension {
  float typed;   // as given, in the units
  float inches;  // as the arithmetic takes it
};

// The largest pad and pier the command line reckons, in inches: far beyond
// a dish's foundation, and their bag counts stay well inside an int.
constexpr float largest_pad_side = 1200.0f;      // 100 feet
constexpr float largest_pad_depth = 120.0f;      // 10 feet
constexpr float largest_pier_diameter = 240.0f;  // 20 feet
constexpr float largest_pier_depth = 600.0f;     // 50 feet

// A limit without the zeros after its point: "1200", "609.6".
std::string limit_text(float value) {
  std::string text = fixed(value, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Without a largest value, only a least one (the dish, whose overflow the
// calculator's own check refuses).
Dimension dimension(const ParsedOptions& parsed, const std::string& name, const Units& units, float least_inches,
                    float largest_inches = std::numeric_limits<float>::infinity()) {
  const std::string& text = required_option(parsed, name);
  auto in_given_units = [&](float inches) { return units.centimetres ? to_single(inches * cm_per_inch) : inches; };
  const float least = in_given_units(least_inches);
  const float largest = in_given_units(largest_inches);
  const std::string least_shown = fixed(least, least < 0.1f ? 3 : 2);
  const std::string expected =
      std::string(units.words()) +
      (std::isfinite(largest) ? ", " + least_shown + " to " + limit_text(largest) : ", at least " + least_shown);
  const std::optional<float> value = parse_decimal(text);
  if (!value || *value < least || *value > largest) throw UsageError(bad_value(name, text, expected));
  return {*value, units.centimetres ? to_single(*value / cm_per_inch) : *value};
}

float in_units(float inches, const Units& units) {
  return units.centimetres ? to_single(inches * cm_per_inch) : inches;
}

std::string length_text(float value, const Units& units) { return fixed(value, 2) + " " + units.name(); }

constexpr std::string_view focal_help = R"(Usage: skyvane5 focal-length --diameter D --depth D [OPTION]...
The focal length and f/D ratio of a parabolic dish from its diameter and its
depth (at the centre, below a string across the rim), as the full-screen
calculator gives them.

  --diameter D            the dish's diameter, at least 1 inch (2.54 cm)
  --depth D               its depth, at least 1 inch (2.54 cm)
  --units in|cm           lengths in inches or centimetres (default in)
  --format text|csv|json  text: one figure a line; csv: a header row and one
                          row; json: one object (default text)
  --help                  show this help
)";

constexpr std::string_view pad_help = R"(Usage: skyvane5 square-pad --width W --length L --depth D [OPTION]...
The concrete for a rectangular foundation pad, as the full-screen calculator
gives it, and the number of 80 lb premix bags (0.60 cubic feet each).

  --width W               the pad's width, 0.01 to 1200 inches (100 feet)
  --length L              its length, 0.01 to 1200 inches (100 feet)
  --depth D               its thickness, 0.01 to 120 inches (10 feet)
  --units in|cm           lengths in inches or centimetres (default in)
  --format text|csv|json  text: one figure a line; csv: a header row and one
                          row; json: one object (default text)
  --help                  show this help
)";

constexpr std::string_view pier_help = R"(Usage: skyvane5 pier-mount --diameter D --depth D [OPTION]...
The concrete for a round pier, as the full-screen calculator gives it, and
the number of 80 lb premix bags (0.60 cubic feet each).

  --diameter D            the pier's diameter, 0.01 to 240 inches (20 feet)
  --depth D               its depth, 0.01 to 600 inches (50 feet)
  --units in|cm           lengths in inches or centimetres (default in)
  --format text|csv|json  text: one figure a line; csv: a header row and one
                          row; json: one object (default text)
  --help                  show this help
)";

void write_concrete(CommandIo& io, OutputFormat format, const std::vector<std::pair<std::string, Dimension>>& dims,
                    const Units& units, const ConcreteVolume& volume, bool in_feet, const char* what) {
  const std::optional<int> counted = premix_bags_for(volume.cubic_feet);
  if (!counted) throw UsageError("the volume is too large to count its bags");
  const int bags = *counted;
  const float cubic_metres = to_single(volume.cubic_feet * cubic_metres_per_cubic_foot);
  if (format == OutputFormat::json) {
    JsonWriter json;
    json.begin_object();
    for (const auto& [name, dim] : dims) json.number(name, dim.typed, 2);
    json.string("units", units.name())
        .number("cubic_feet", volume.cubic_feet, 2)
        .number("cubic_yards", volume.cubic_yards, 2)
        .number("cubic_metres", cubic_metres, 3)
        .raw("bags_80lb", std::to_string(bags))
        .end_object();
    io.out << json.text();
  } else if (format == OutputFormat::csv) {
    std::vector<std::string> header, row;
    for (const auto& [name, dim] : dims) {
      header.push_back(name);
      row.push_back(fixed(dim.typed, 2));
    }
    header.insert(header.end(), {"units", "cubic_feet", "cubic_yards", "cubic_metres", "bags_80lb"});
    row.insert(row.end(), {units.name(), fixed(volume.cubic_feet, 2), fixed(volume.cubic_yards, 2),
                           fixed(cubic_metres, 3), std::to_string(bags)});
    io.out << csv_row(header) << csv_row(row);
  } else {
    std::string sizes;
    for (const auto& [name, dim] : dims) sizes += (sizes.empty() ? "" : " x ") + fixed(dim.typed, 2);
    io.out << what << std::string(12 - std::string(what).size(), ' ') << sizes << " " << units.name() << "\n";
    // The unit the full-screen calculator shows first, the other after it.
    const std::string feet = fixed(volume.cubic_feet, 2) + " cubic feet";
    const std::string yards = fixed(volume.cubic_yards, 2) + " cubic yards";
    io.out << "Concrete    " << (in_feet ? feet + " (" + yards : yards + " (" + feet) << ", " << fixed(cubic_metres, 3)
           << " m\u00b3)\n";
    io.out << "80 lb bags  " << bags << " (0.60 cubic feet each)\n";
  }
}

int run_focal_length(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const Units units = units_from_options(parsed);
  const Dimension diameter = dimension(parsed, "diameter", units, smallest_dish_dimension);
  const Dimension depth = dimension(parsed, "depth", units, smallest_dish_dimension);
  if (!accept_dish_size(diameter.inches, depth.inches)) {
    throw UsageError(bad_value("diameter", required_option(parsed, "diameter"), "the focal length is too large"));
  }
  const float focal_length = compute_focal_length(diameter.inches, depth.inches);
  const float fd_ratio = compute_fd_ratio(focal_length, diameter.inches);
  const float focal_in_units = in_units(focal_length, units);
  if (format == OutputFormat::json) {
    JsonWriter json;
    json.begin_object()
        .number("diameter", diameter.typed, 2)
        .number("depth", depth.typed, 2)
        .string("units", units.name())
        .number("focal_length", focal_in_units, 2)
        .number("fd_ratio", fd_ratio, 2)
        .end_object();
    io.out << json.text();
  } else if (format == OutputFormat::csv) {
    io.out << csv_row({"diameter", "depth", "units", "focal_length", "fd_ratio"})
           << csv_row({fixed(diameter.typed, 2), fixed(depth.typed, 2), units.name(), fixed(focal_in_units, 2),
                       fixed(fd_ratio, 2)});
  } else {
    io.out << "Dish          diameter " << length_text(diameter.typed, units) << ", depth "
           << length_text(depth.typed, units) << "\n"
           << "Focal length  " << length_text(focal_in_units, units) << "\n"
           << "f/D ratio     " << fixed(fd_ratio, 2) << "\n";
  }
  return status_ok;
}

int run_square_pad(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const Units units = units_from_options(parsed);
  const float least = smallest_foundation_dimension;
  const Dimension width = dimension(parsed, "width", units, least, largest_pad_side);
  const Dimension length = dimension(parsed, "length", units, least, largest_pad_side);
  const Dimension depth = dimension(parsed, "depth", units, least, largest_pad_depth);
  if (!accept_pad_size(width.inches, length.inches, depth.inches)) {
    throw UsageError(bad_value("depth", required_option(parsed, "depth"), "the volume is too large"));
  }
  const ConcreteVolume volume = compute_pad_volume(width.inches, length.inches, depth.inches);
  write_concrete(io, format, {{"width", width}, {"length", length}, {"depth", depth}}, units, volume,
                 show_pad_in_cubic_feet(volume), "Square pad");
  return status_ok;
}

int run_pier_mount(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const Units units = units_from_options(parsed);
  const Dimension diameter = dimension(parsed, "diameter", units, smallest_foundation_dimension, largest_pier_diameter);
  const Dimension depth = dimension(parsed, "depth", units, smallest_foundation_dimension, largest_pier_depth);
  if (!accept_pier_size(diameter.inches, depth.inches)) {
    throw UsageError(bad_value("depth", required_option(parsed, "depth"), "the volume is too large"));
  }
  const ConcreteVolume volume = compute_pier_volume(diameter.inches, depth.inches);
  write_concrete(io, format, {{"diameter", diameter}, {"depth", depth}}, units, volume, show_pier_in_cubic_feet(volume),
                 "Pier mount");
  return status_ok;
}

constexpr OptionSpec dish_options[] = {{"diameter", true}, {"depth", true}, {"units", true}, {"format", true}};
constexpr OptionSpec pad_options[] = {
    {"width", true}, {"length", true}, {"depth", true}, {"units", true}, {"format", true}};

}  // namespace

const Command focal_length_command{
    .name = "focal-length",
    .summary = "focal length and f/D ratio of a dish",
    .help = focal_help,
    .options = dish_options,
    .run = run_focal_length,
};

const Command square_pad_command{
    .name = "square-pad",
    .summary = "concrete and premix bags for a square pad",
    .help = pad_help,
    .options = pad_options,
    .run = run_square_pad,
};

const Command pier_mount_command{
    .name = "pier-mount",
    .summary = "concrete and premix bags for a pier mount",
    .help = pier_help,
    .options = dish_options,
    .run = run_pier_mount,
};
