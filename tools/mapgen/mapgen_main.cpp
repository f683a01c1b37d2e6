// Draws the deviation map from the states topology, the field model and two
// fonts, and writes it as a stored picture block; writes beside it the source
// of the parts a map of another date is drawn from at run time.
//
//   mapgen ATLAS.json MODEL.shc REGULAR.ttf BOLD.ttf OUT.pic PARTS.cpp LINES.cpp

#include "geomag/field_model.h"
#include "geomag/model_text.h"
#include "northdev/ink_bitmap.h"
#include "northdev/isolines.h"
#include "northdev/map_layout.h"
#include "northdev/map_projection.h"
#include "northdev/picture_format.h"
#include "tools/mapgen/baked_parts_writer.h"
#include "tools/mapgen/glyph_text.h"
#include "tools/mapgen/state_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Binary mode hands the bytes on unchanged. An empty file gives an empty string, not nullopt; only
// a failed open gives that.
std::optional<std::string> read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Takes one sample for each pixel from line_top down, row by row, so the sample for column i and
// row j is at index j * columns + i. With a step of 1 and the origin at (0, line_top), positions
// in the field are picture pixels, which lets main draw the traced lines without converting them.
SampledField sample_declination(const FieldModel& model) {
  SampledField field;
  field.x0 = 0.0;
  field.y0 = line_top;
  field.step = 1.0;
  field.columns = picture_width;
  field.rows = picture_height - line_top;
  field.values.reserve(static_cast<std::size_t>(field.columns * field.rows));
  for (int j = 0; j < field.rows; ++j) {
    for (int i = 0; i < field.columns; ++i) {
      const GeoPoint where = pixel_to_geo({field.x0 + i, field.y0 + j});
      FieldComponents components;
      field_components_geodetic(model, {where.latitude, where.longitude, 0.0}, map_epoch, components);
      field.values.push_back(declination_of(components));
    }
  }
  return field;
}

// Finds the box the figures will fill: label_height fixes its height, and the width follows from
// the image's proportions times figure_x_scale. Both corners are inside the box, hence the -1
// terms: a width of 11 centred on x = 100 gives x0 = 95 and x1 = 105.
PixelBox label_box(const LineLabel& label, const TextImage& figures) {
  const int y0 = label.centre_y - label_height / 2;
  const int y1 = y0 + label_height - 1;
  const int width = static_cast<int>(
      std::lround(figures.width * static_cast<double>(label_height) / figures.height * figure_x_scale));
  const int x0 = static_cast<int>(std::lround(label.centre_x - (width - 1) / 2.0));
  return {x0, y0, x0 + width - 1, y1};
}

// Clamping each coordinate by itself gives the closest point of the box; a point already inside
// comes back unchanged.
PixelPoint nearest_on_box(PixelPoint p, const PixelBox& box) {
  return {std::clamp(p.x, static_cast<double>(box.x0), static_cast<double>(box.x1)),
          std::clamp(p.y, static_cast<double>(box.y0), static_cast<double>(box.y1))};
}

// The line from the top to its label: cut where it reaches the label's box
// (or the lead-in stroke's end); a line that passes beside the label instead
// is cut at its nearest approach and joined to the box.
std::vector<PixelPoint> line_to_label(const std::vector<PixelPoint>& line, const LineLabel& label,
                                      const PixelBox& box) {
  constexpr double pad = 2.0;
  // With a stroke the rectangle reaches to the stroke's far end, so the line is cut before it can
  // run through the stroke.
  const double right = label.stroke ? box.x1 + stroke_length + 1.0 : box.x1 + pad;
  std::vector<PixelPoint> cut = cut_at_rectangle(line, box.x0 - pad, box.y0 - pad, right, box.y1 + pad);
  // An unchanged number of points is taken to mean that the line never met the rectangle. The test
  // for an empty line protects line[nearest] below.
  if (cut.size() == line.size() && !line.empty()) {
    std::size_t nearest = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
      const PixelPoint a = nearest_on_box(line[k], box);
      const PixelPoint b = nearest_on_box(line[nearest], box);
      // Compares the distances from the two points to the box. The strict comparison keeps the
      // earlier point on a tie, and so the shorter piece of line.
      if (std::hypot(line[k].x - a.x, line[k].y - a.y) < std::hypot(line[nearest].x - b.x, line[nearest].y - b.y)) {
        nearest = k;
      }
    }
    // The + 1 keeps the nearest point itself, so cut has at least one point and back() is valid.
    cut.assign(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
    cut.push_back(nearest_on_box(cut.back(), grown(box, 2)));
  }
  // This is the x at which main ends the stroke, at the same height, so the line and the stroke
  // meet.
  if (label.stroke) cut.push_back({right, static_cast<double>(label.centre_y)});
  return cut;
}

}  // namespace

// Draws in layers, and the order decides what stays visible: state outlines, isolines, label
// figures on cleared boxes, the frame and title layer, then the top zero, the signature and the
// arrows. Along the way it gathers in parts and lines what the two generated sources need. The
// three outputs are written one after another, so a late failure returns 1 with the earlier files
// already on disk.
int main(int argc, char** argv) {
  // The program name and seven paths make 8. A wrong call returns 2, a failed run 1.
  if (argc != 8) {
    std::fprintf(stderr, "usage: mapgen ATLAS.json MODEL.shc REGULAR.ttf BOLD.ttf OUT.pic PARTS.cpp LINES.cpp\n");
    return 2;
  }
  const auto atlas_text = read_file(argv[1]);
  const auto model_text = read_file(argv[2]);
  if (!atlas_text || !model_text) {
    std::fprintf(stderr, "mapgen: cannot read the atlas or the model\n");
    return 1;
  }
  const auto topology = read_topology(*atlas_text);
  if (!topology) {
    std::fprintf(stderr, "mapgen: the atlas is malformed\n");
    return 1;
  }
  const ParsedModel parsed = parse_shc_model(*model_text);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "mapgen: %s: %s\n", argv[2], parsed.error.c_str());
    return 1;
  }
  const FieldModel* model = &parsed.model;
  // Evaluates the model once at map_epoch, so that a model that cannot serve this date ends the
  // run with a message before sample_declination uses it for every pixel.
  if (const FieldResult probe = evaluate_field(*model, {0.0, 0.0, 0.0}, map_epoch); probe.status != FieldStatus::ok) {
    std::fprintf(stderr, "mapgen: %s\n", field_status_message(*model, probe.status, map_epoch).c_str());
    return 1;
  }
  const std::vector<std::string> left_out(left_out_states.begin(), left_out_states.end());
  const auto state_lines = read_state_lines(*topology, left_out);
  if (!state_lines) {
    std::fprintf(stderr, "mapgen: the atlas has no usable states\n");
    return 1;
  }
  const std::string regular = argv[3];
  const std::string bold = argv[4];
  constexpr int render_height = 160;  // pixels the fonts are drawn at before they are fitted
  // Pixels the letters built into northdev are drawn at: four times the height they are
  // shown at, for a table of modest size.
  constexpr int baked_glyph_height_wanted = 64;

  BakedParts parts;
  BakedLines lines;
  parts.outline = make_bitmap(picture_width, picture_height);
  for (const GeoLine& line : *state_lines) {
    std::vector<PixelPoint> points;
    for (const GeoPoint& point : line) points.push_back(geo_to_pixel(point));
    draw_polyline(parts.outline, points, 1);
    // The flag goes with the pen width: false for lines drawn 1 wide, true for the zero line,
    // drawn 2 wide.
    lines.outlines.push_back({points, false});
  }

  // The title, the captions and the frame: a layer over the lines, clearing what is under it.
  parts.cleared = make_bitmap(picture_width, picture_height);
  parts.lettering = make_bitmap(picture_width, picture_height);
  // Marks a rectangle, both corners included, in the mask of pixels to be wiped. Ink in
  // parts.cleared therefore means "clear here", while parts.lettering holds what is then drawn
  // there.
  const auto clear_under = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) set_ink(parts.cleared, x, y, true);
    }
  };
  clear_under(dealer_frame.x0, dealer_frame.y0, dealer_frame.x1, dealer_frame.y1);
  draw_rectangle(parts.lettering, dealer_frame.x0, dealer_frame.y0, dealer_frame.x1, dealer_frame.y1);
  for (const FrameLine& line : frame_lines) {
    const auto text = render_text(regular, line.text, render_height);
    if (!text) return 1;
    place_text_centred(parts.lettering, *text, (dealer_frame.x0 + dealer_frame.x1) / 2.0, line.y0, line.y1,
                       figure_x_scale, small_text_threshold);
  }
  // The table holds pointers, so the boxes and the two font paths must outlive the loop.
  const std::array<std::pair<const TextBox*, const std::string*>, 3> lettering{{
      {&title_box, &bold},
      {&subtract_caption, &regular},
      {&add_caption, &regular},
  }};
  for (const auto& [box, font] : lettering) {
    const auto text = render_text(*font, box->text, render_height);
    if (!text) {
      std::fprintf(stderr, "mapgen: cannot set \"%s\"\n", box->text);
      return 1;
    }
    // A clear pixel all round.
    clear_under(box->box.x0 - 1, box->box.y0 - 1, box->box.x1 + 1, box->box.y1 + 1);
    place_text(parts.lettering, *text, box->box.x0, box->box.y0, box->box.x1, box->box.y1, small_text_threshold + 0.1);
  }

  // This is a copy, so what is drawn on the map from here on stays out of parts.outline, which
  // goes into the generated source with the state lines alone.
  InkBitmap map = parts.outline;

  const SampledField field = sample_declination(*model);
  // Carries the rendered figures and their box from the loop that draws the lines to the loop that
  // sets the labels.
  struct PlacedLabel {
    LineLabel label;
    TextImage figures;
    PixelBox box;
  };
  std::vector<PlacedLabel> placed;
  for (const LineLabel& label : line_labels) {
    // The figures show the size without the sign, so -10 and 10 both read "10".
    const auto figures = render_text(regular, std::to_string(std::abs(label.declination)), render_height);
    if (!figures) {
      std::fprintf(stderr, "mapgen: cannot set the figures in %s\n", regular.c_str());
      return 1;
    }
    placed.push_back({label, *figures, label_box(label, *figures)});
    // This reference holds only until the next push_back, which may move the elements; it is used
    // within this pass alone.
    const PlacedLabel& here = placed.back();
    // Start each line where it crosses the top nearest above its label's side of the fan.
    const auto line = trace_isoline(field, label.declination, 357.0 - 10.5 * label.declination);
    if (!line) {
      std::fprintf(stderr, "mapgen: no line for %d degrees\n", label.declination);
      return 1;
    }
    const auto to_label = line_to_label(*line, label, here.box);
    draw_polyline(map, to_label, label.declination == 0 ? 2 : 1);
    // Stores the line as cut, not as traced, so a map drawn from the stored points ends its lines
    // at the labels too.
    lines.stored.push_back({to_label, label.declination == 0});
  }

  // A second loop, because a line may run through the box of a label handled before it. Clearing
  // once all the lines are drawn keeps the figures readable.
  for (const PlacedLabel& here : placed) {
    clear_rectangle(map, here.box.x0 - 1, here.box.y0 - 1, here.box.x1 + 1, here.box.y1 + 1);
    place_text(map, here.figures, here.box.x0, here.box.y0, here.box.x1, here.box.y1);
    if (here.label.stroke) {
      // The clearing above reaches x1 + 1, so the stroke begins at x1 + 2, just outside it.
      draw_line(map, {here.box.x1 + 2.0, static_cast<double>(here.label.centre_y)},
                {here.box.x1 + stroke_length + 1.0, static_cast<double>(here.label.centre_y)}, 1);
      lines.stored.push_back({{{here.box.x1 + 2.0, static_cast<double>(here.label.centre_y)},
                               {here.box.x1 + stroke_length + 1.0, static_cast<double>(here.label.centre_y)}},
                              false});
    }
  }

  // Has to follow the lines and labels, so that the frame, title and captions wipe whatever runs
  // beneath them.
  lay_over(map, parts.cleared, parts.lettering);

  // These texts and the arrows below go onto the map only. parts.lettering has already been laid
  // over and is not touched again, so they do not reach the generated parts.
  const std::array<std::pair<const TextBox*, const std::string*>, 2> texts{{
      {&top_zero, &regular},
      {&signature_box, &regular},
  }};
  for (const auto& [box, font] : texts) {
    const auto text = render_text(*font, box->text, render_height);
    if (!text) {
      std::fprintf(stderr, "mapgen: cannot set \"%s\"\n", box->text);
      return 1;
    }
    // A clear pixel all round; the zero line so starts just under the top 0.
    clear_rectangle(map, box->box.x0 - 1, box->box.y0 - 1, box->box.x1 + 1, box->box.y1 + 1);
    place_text(map, *text, box->box.x0, box->box.y0, box->box.x1, box->box.y1, small_text_threshold + 0.1);
  }
  draw_arrow(map, subtract_arrow.tail, subtract_arrow.tip, subtract_arrow.y);
  draw_arrow(map, add_arrow.tail, add_arrow.tip, add_arrow.y);

  // The map is finished here; nothing drawn on it later would reach the picture file.
  const auto planes = bitmap_to_planes(map);
  const auto block = write_picture(deviation_map_header(), planes);
  std::ofstream out(argv[5], std::ios::binary);
  out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
  if (!out) {
    std::fprintf(stderr, "mapgen: cannot write %s\n", argv[5]);
    return 1;
  }
  std::printf("mapgen: wrote %zu bytes to %s\n", block.size(), argv[5]);

  // The letters a map of any date needs (figures, the months, the space
  // between) first, then the rest of printable ASCII for the names on the
  // chart of the sky.
  std::string characters = "0123456789 ";
  for (const char* month : month_names) {
    for (const char* c = month; *c; ++c) {
      // Adds each character once, in order of first use: "January" would add J, a, n, u, r and y
      // and skip the second a.
      if (characters.find(*c) == std::string::npos) characters += *c;
    }
  }
  // Starts at '!' because the space is already in the list. '~' is 126, so the last ++c still fits
  // in a signed char.
  for (char c = '!'; c <= '~'; ++c) {
    if (characters.find(c) == std::string::npos) characters += c;
  }
  parts.glyph_height = baked_glyph_height_wanted;
  if (!render_glyphs(regular, characters, parts.glyph_height, parts.glyphs, parts.kerning)) {
    std::fprintf(stderr, "mapgen: cannot set the letters in %s\n", regular.c_str());
    return 1;
  }
  // parts is complete only now: the bitmaps were filled while drawing, the glyphs and kerning by
  // the call just above.
  const std::string source = baked_parts_source(parts);
  std::ofstream parts_out(argv[6], std::ios::binary);
  parts_out << source;
  if (!parts_out) {
    std::fprintf(stderr, "mapgen: cannot write %s\n", argv[6]);
    return 1;
  }
  std::printf("mapgen: wrote %zu bytes to %s\n", source.size(), argv[6]);
  // lines holds the state outlines, the cut isolines and the strokes beside labels, all in picture
  // pixels; the labels' figures are not among them.
  const std::string lines_source = baked_lines_source(lines);
  std::ofstream lines_out(argv[7], std::ios::binary);
  lines_out << lines_source;
  if (!lines_out) {
    std::fprintf(stderr, "mapgen: cannot write %s\n", argv[7]);
    return 1;
  }
  std::printf("mapgen: wrote %zu bytes to %s\n", lines_source.size(), argv[7]);
  return 0;
}
