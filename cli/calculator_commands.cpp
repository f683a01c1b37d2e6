/*
 * Runs the focal-length, square-pad and pier-mount commands. A run function reads the format and
 * the units, turns its length options into Dimensions, asks the calculators whether they accept
 * the size, and only then computes and writes one Answer to io.out. A Dimension keeps the typed
 * number for display beside its inches for the arithmetic. Pad and pier share concrete_answer,
 * which builds their fields from a list of named dimensions. Input that is refused ends in a
 * UsageError before the answer is written.
 */
#include "cli/calculator_commands.h"

#include <cmath>
#include <limits>

#include "calculators/calculator_math.h"
#include "cli/answer.h"
#include "cli/output.h"
#include "cli/site_options.h"
#include "console/single.h"

namespace {

constexpr double cm_per_inch = 2.54;
// 0.3048 metres to the foot, cubed, which is exact: 10 cubic feet are 0.283 cubic metres at three
// decimals.
constexpr double cubic_metres_per_cubic_foot = 0.028316846592;

// Lengths are typed in inches, or centimetres with --units cm; the
// arithmetic is the calculators' own, in inches.
struct Units {
  bool centimetres = false;
  const char* name() const { return centimetres ? "cm" : "in"; }
  const char* words() const { return centimetres ? "centimetres" : "inches"; }
};

// units_from_options tells centimetres by position 1 in this list, so a new unit goes after these
// two and needs its own conversion.
constexpr std::string_view unit_words[] = {"in", "cm"};

const OptionSpec units_option{
    .name = "units",
    .kind = ValueKind::choice,
    .choices = unit_words,
    .fallback = "in",
    .help = "lengths in inches or centimetres",
};

// The lengths: the least a calculator takes depends on --units, so the
// commands check it themselves.
const OptionSpec dish_diameter_option{.name = "diameter",
                                      .kind = ValueKind::number,
                                      .value_name = "D",
                                      .required = true,
                                      .help = "the dish's diameter, at least 1 inch (2.54 cm)"};
const OptionSpec dish_depth_option{.name = "depth",
                                   .kind = ValueKind::number,
                                   .value_name = "D",
                                   .required = true,
                                   .help = "its depth, at least 1 inch (2.54 cm)"};
const OptionSpec pad_width_option{.name = "width",
                                  .kind = ValueKind::number,
                                  .value_name = "W",
                                  .required = true,
                                  .help = "the pad's width, 0.01 to 1200 inches (100 feet)"};
const OptionSpec pad_length_option{.name = "length",
                                   .kind = ValueKind::number,
                                   .value_name = "L",
                                   .required = true,
                                   .help = "its length, 0.01 to 1200 inches (100 feet)"};
const OptionSpec pad_depth_option{.name = "depth",
                                  .kind = ValueKind::number,
                                  .value_name = "D",
                                  .required = true,
                                  .help = "its thickness, 0.01 to 120 inches (10 feet)"};
const OptionSpec pier_diameter_option{.name = "diameter",
                                      .kind = ValueKind::number,
                                      .value_name = "D",
                                      .required = true,
                                      .help = "the pier's diameter, 0.01 to 240 inches (20 feet)"};
const OptionSpec pier_depth_option{.name = "depth",
                                   .kind = ValueKind::number,
                                   .value_name = "D",
                                   .required = true,
                                   .help = "its depth, 0.01 to 600 inches (50 feet)"};

constexpr const OptionSpec* dish_options[] = {&dish_diameter_option, &dish_depth_option, &units_option, &format_option};
constexpr const OptionSpec* pad_options[] = {&pad_width_option, &pad_length_option, &pad_depth_option, &units_option,
                                             &format_option};
constexpr const OptionSpec* pier_options[] = {&pier_diameter_option, &pier_depth_option, &units_option, &format_option};

Units units_from_options(const ParsedOptions& parsed) {
  return {.centimetres = choice_option(parsed, units_option) == 1};
}

// With --units cm and 25.4 typed, typed is 25.4 and inches is 10; with inches the two are equal.
// Showing typed avoids the rounding of a trip to inches and back.
struct Dimension {
  float typed;   // as given, in the units
  float inches;  // as the arithmetic takes it
};

// The largest pad and pier the command line reckons, in inches: far beyond
// a dish's foundation, and their bag counts stay well inside an int.
constexpr float largest_pad_side = 1200.0f;      // 100 feet
constexpr float largest_pad_depth = 120.0f;      // 10 feet
constexpr float largest_pier_diameter = 240.0f;  // 20 feet
// A pier 20 feet across and 50 deep holds about 15,708 cubic feet, some 26,180 bags.
constexpr float largest_pier_depth = 600.0f;     // 50 feet

// A limit without the zeros after its point: "1200", "609.6".
std::string limit_text(float value) {
  // Two decimals guarantee a point in the text, and the point stops the loop below: "1200.00"
  // shrinks to "1200." and not to "12".
  std::string text = fixed(value, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

// Without a largest value, only a least one (the dish, whose overflow the
// calculator's own check refuses).
Dimension dimension(const ParsedOptions& parsed, const OptionSpec& option, const Units& units, float least_inches,
                    float largest_inches = std::numeric_limits<float>::infinity()) {
  const std::string& text = required_text(parsed, option);
  // The limits are converted to the typed units, not the typed number to inches, so the comparison
  // and the message use the same figures.
  auto in_given_units = [&](float inches) { return units.centimetres ? to_single(inches * cm_per_inch) : inches; };
  const float least = in_given_units(least_inches);
  const float largest = in_given_units(largest_inches);
  // A least of 0.01 inch is 0.0254 cm, which two decimals would show as 0.03, above the real
  // limit; three show 0.025.
  const std::string least_shown = fixed(least, least < 0.1f ? 3 : 2);
  // The default largest stays infinite and gives the wording "at least"; a finite one gives a
  // range such as "inches, 0.010 to 1200".
  const std::string expected =
      std::string(units.words()) +
      (std::isfinite(largest) ? ", " + least_shown + " to " + limit_text(largest) : ", at least " + least_shown);
  const std::optional<float> value = parse_decimal(text);
  // Text that is no number and a number out of range get the same message; the limits themselves
  // are accepted.
  if (!value || *value < least || *value > largest) throw UsageError(bad_value(option, text, expected));
  return {*value, units.centimetres ? to_single(*value / cm_per_inch) : *value};
}

// The reverse of the division in dimension(), for a result computed in inches; typed lengths do
// not pass through it.
float in_units(float inches, const Units& units) {
  return units.centimetres ? to_single(inches * cm_per_inch) : inches;
}

std::string length_text(float value, const Units& units) { return fixed(value, 2) + " " + units.name(); }

// key becomes the csv heading and json name of the length. It is a view, so its text must outlive
// the answer; the callers pass literals.
struct NamedDimension {
  std::string_view key;
  Dimension dimension;
};

// The volume comes ready computed from inches; dims supplies the typed sizes for display. in_feet
// changes the order in the text line alone, since csv and json carry both volumes in fixed fields.
// The answer holds what as a view, so its text must outlive the answer.
Answer concrete_answer(const std::vector<NamedDimension>& dims, const Units& units, const ConcreteVolume& volume,
                       bool in_feet, std::string_view what) {
  const std::optional<int> counted = premix_bags_for(volume.cubic_feet);
  if (!counted) throw UsageError("the volume is too large to count its bags");
  const int bags = *counted;
  // A pad of 48 x 48 x 4 inches is 5.33 cubic feet, so this gives 0.151.
  const float cubic_metres = to_single(volume.cubic_feet * cubic_metres_per_cubic_foot);
  std::string sizes;
  for (const NamedDimension& dim : dims) sizes += (sizes.empty() ? "" : " x ") + fixed(dim.dimension.typed, 2);
  // The unit the full-screen calculator shows first, the other after it.
  const std::string feet = fixed(volume.cubic_feet, 2) + " cubic feet";
  const std::string yards = fixed(volume.cubic_yards, 2) + " cubic yards";
  // An empty key keeps a field out of csv and json, an empty heading keeps it out of the text. The
  // two lines here are for readers, with an empty value and the wording in shown; the fields up to
  // the bag count are for programs.
  Answer answer{.fields = {{{.key = "", .heading = what}, {text_value(""), sizes + " " + units.name()}},
                           {{.key = "", .heading = "Concrete"},
                            {text_value(""), (in_feet ? feet + " (" + yards : yards + " (" + feet) + ", " +
                                                 fixed(cubic_metres, 3) + " m\u00b3)"}}}};
  for (const NamedDimension& dim : dims) {
    answer.fields.push_back({{.key = dim.key, .heading = "", .decimals = 2}, {number_value(dim.dimension.typed)}});
  }
  answer.fields.push_back({{.key = "units", .heading = ""}, {text_value(units.name())}});
  answer.fields.push_back({{.key = "cubic_feet", .heading = "", .decimals = 2}, {number_value(volume.cubic_feet)}});
  answer.fields.push_back({{.key = "cubic_yards", .heading = "", .decimals = 2}, {number_value(volume.cubic_yards)}});
  answer.fields.push_back({{.key = "cubic_metres", .heading = "", .decimals = 3}, {number_value(cubic_metres)}});
  answer.fields.push_back({{.key = "bags_80lb", .heading = "80 lb bags"},
                           {whole_value(bags), std::to_string(bags) + " (0.60 cubic feet each)"}});
  return answer;
}

int run_focal_length(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const Units units = units_from_options(parsed);
  const Dimension diameter = dimension(parsed, dish_diameter_option, units, smallest_dish_dimension);
  const Dimension depth = dimension(parsed, dish_depth_option, units, smallest_dish_dimension);
  // dimension() sets no upper limit for a dish, so huge but valid numbers reach this check. The
  // message names the diameter, whichever of the two lengths is the cause.
  if (!accept_dish_size(diameter.inches, depth.inches)) {
    throw UsageError(
        bad_value(dish_diameter_option, required_text(parsed, dish_diameter_option), "the focal length is too large"));
  }
  const float focal_length = compute_focal_length(diameter.inches, depth.inches);
  // Takes the focal length in inches, before any conversion: both lengths must be in one unit for
  // the ratio to mean anything, and the ratio is the same in both units.
  const float fd_ratio = compute_fd_ratio(focal_length, diameter.inches);
  const float focal_in_units = in_units(focal_length, units);
  const std::string unit = std::string(" ") + units.name();
  // The Dish line is for the text; the typed lengths and units go to csv and json under their own
  // keys. The focal length is in the typed units throughout, 114.30 with cm for 45 inches.
  const Answer answer{.fields = {
                          {{.key = "", .heading = "Dish"},
                           {text_value(""), "diameter " + length_text(diameter.typed, units) + ", depth " +
                                                length_text(depth.typed, units)}},
                          {{.key = "diameter", .heading = "", .decimals = 2}, {number_value(diameter.typed)}},
                          {{.key = "depth", .heading = "", .decimals = 2}, {number_value(depth.typed)}},
                          {{.key = "units", .heading = ""}, {text_value(units.name())}},
                          {{.key = "focal_length", .heading = "Focal length", .decimals = 2},
                           {number_value(focal_in_units), length_text(focal_in_units, units)}},
                          {{.key = "fd_ratio", .heading = "f/D ratio", .decimals = 2}, {number_value(fd_ratio)}},
                      }};
  io.out << answer_in(answer, format);
  return status_ok;
}

int run_square_pad(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const Units units = units_from_options(parsed);
  const float least = smallest_foundation_dimension;
  const Dimension width = dimension(parsed, pad_width_option, units, least, largest_pad_side);
  const Dimension length = dimension(parsed, pad_length_option, units, least, largest_pad_side);
  const Dimension depth = dimension(parsed, pad_depth_option, units, least, largest_pad_depth);
  // Tests the three sides together, as the inches the calculator takes. The message quotes the
  // depth option, though the volume depends on all three.
  if (!accept_pad_size(width.inches, length.inches, depth.inches)) {
    throw UsageError(bad_value(pad_depth_option, required_text(parsed, pad_depth_option), "the volume is too large"));
  }
  const ConcreteVolume volume = compute_pad_volume(width.inches, length.inches, depth.inches);
  io.out << answer_in(concrete_answer({{"width", width}, {"length", length}, {"depth", depth}}, units, volume,
                                      show_pad_in_cubic_feet(volume), "Square pad"),
                      format);
  return status_ok;
}

// Like the square pad with two lengths; the diameter has a tighter limit than the pad's sides and
// the depth a looser one than the pad's depth.
int run_pier_mount(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const Units units = units_from_options(parsed);
  const Dimension diameter =
      dimension(parsed, pier_diameter_option, units, smallest_foundation_dimension, largest_pier_diameter);
  const Dimension depth =
      dimension(parsed, pier_depth_option, units, smallest_foundation_dimension, largest_pier_depth);
  if (!accept_pier_size(diameter.inches, depth.inches)) {
    throw UsageError(bad_value(pier_depth_option, required_text(parsed, pier_depth_option), "the volume is too large"));
  }
  const ConcreteVolume volume = compute_pier_volume(diameter.inches, depth.inches);
  io.out << answer_in(concrete_answer({{"diameter", diameter}, {"depth", depth}}, units, volume,
                                      show_pier_in_cubic_feet(volume), "Pier mount"),
                      format);
  return status_ok;
}

}  // namespace

// The extern declaration in the header gives this const object external linkage; without that
// include it would be private to this file.
const Command focal_length_command{
    .name = "focal-length",
    .synopsis = "--diameter D --depth D [OPTION]...",
    .summary = "focal length and f/D ratio of a dish",
    .description =
        "The focal length and f/D ratio of a parabolic dish from its diameter and its\n"
        "depth (at the centre, below a string across the rim), as the full-screen\n"
        "calculator gives them.",
    .options = dish_options,
    .run = run_focal_length,
};

const Command square_pad_command{
    .name = "square-pad",
    .synopsis = "--width W --length L --depth D [OPTION]...",
    .summary = "concrete and premix bags for a square pad",
    .description =
        "The concrete for a rectangular foundation pad, as the full-screen calculator\n"
        "gives it, and the number of 80 lb premix bags (0.60 cubic feet each).",
    .options = pad_options,
    .run = run_square_pad,
};

const Command pier_mount_command{
    .name = "pier-mount",
    .synopsis = "--diameter D --depth D [OPTION]...",
    .summary = "concrete and premix bags for a pier mount",
    .description =
        "The concrete for a round pier, as the full-screen calculator gives it, and\n"
        "the number of 80 lb premix bags (0.60 cubic feet each).",
    .options = pier_options,
    .run = run_pier_mount,
};
