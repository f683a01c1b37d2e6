/*
 * Draws a sky chart in three forms: SVG text, RGBA pixels, and a vector scene laid out on
 * character cells. They share the skyline outline, the arc pieces and the ticks; the SVG and pixel
 * forms also share name placing and leader lines, and paint from back to front: ground, grid, arc,
 * leaders, then marks with their names. Each drawing function rewrites drawing.unnamed with the
 * names that found no room, so unnamed_line is meaningful only after one of them has run.
 */
#include "skychart/sky_render.h"

#include "northdev/baked_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

namespace {

constexpr Rgb paper{255, 255, 255};
constexpr Rgb grid{190, 190, 190};
constexpr Rgb arc_ink{0, 80, 200};
constexpr Rgb ground{170, 200, 140};
constexpr Rgb skyline{60, 110, 40};
constexpr Rgb mark_ink{0, 0, 0};
constexpr Rgb blocked_ink{200, 0, 0};
constexpr Rgb text_ink{0, 0, 0};
constexpr Rgb leader_ink{150, 150, 150};
constexpr double font_px = 13.0;  // text height in the pixel drawings
constexpr double mark_radius = 4.0;
constexpr int baked_font_px = 64;  // the baked letters were set at this size

std::string hex(Rgb c) {
  // Seven characters and the terminator fill this exactly, so each colour component has to fit in
  // two hex digits.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

// Makes text fit for SVG content. It goes through the input once, so the ampersand of an entity
// just written is not escaped again.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// The width of a text at font_px, from the baked letters (their widths are the font's).
double text_width(const std::string& text) {
  // A text without baked letters is guessed at 0.6 of the font size a byte, 7.8 pixels. A baked
  // one is scaled down: 320 pixels wide at size 64 becomes 65 at size 13.
  const auto image = baked_text(text);
  if (!image) return 0.6 * font_px * static_cast<double>(text.size());
  return image->width * font_px / baked_font_px;
}

// The skyline as a closed area down to the chart's bottom, in chart points.
std::vector<ChartPoint> skyline_outline(const SkyChart& chart, const ChartFrame& frame) {
  std::vector<ChartPoint> outline;
  if (!chart.horizon) return outline;
  // Two samples a degree: the half chart gives 361 skyline points, and the two corners make 363.
  const int steps = static_cast<int>(chart.azimuth_span * 2);
  for (int k = 0; k <= steps; ++k) {
    const double run = chart.azimuth_first + chart.azimuth_span * k / steps;
    // A skyline below the level horizon lies flat on the bottom edge, and one above the chart is
    // cut at the top.
    const double elevation = std::clamp(horizon_elevation(*chart.horizon, run), 0.0, chart.elevation_top);
    ChartPoint p = chart_point(chart, frame, run, elevation);
    if (k == steps) p.x = frame.right;  // the run's end, not wrapped to its start
    outline.push_back(p);
  }
  // The corners come last, right then left. sky_rgba and sky_scene count on this when they drop
  // them to draw the skyline alone.
  outline.push_back({frame.right, frame.bottom});
  outline.push_back({frame.left, frame.bottom});
  return outline;
}

// The arc in pieces that do not jump across the chart where it wraps.
std::vector<std::vector<ChartPoint>> arc_pieces(const SkyChart& chart, const ChartFrame& frame) {
  // Starts with one empty piece so that back() is valid from the first point on.
  std::vector<std::vector<ChartPoint>> pieces(1);
  // Negative means no point before this one in the piece; runs on a chart from make_sky_chart are
  // never below zero.
  double previous = -1.0;
  for (const HorizonPoint& p : chart.arc) {
    if (!on_chart(chart, p.azimuth)) {
      if (!pieces.back().empty()) pieces.emplace_back();
      previous = -1.0;
      continue;
    }
    const double run = chart_azimuth(chart, p.azimuth);
    // Arc samples are half a degree of longitude apart, so a leap of over 90 degrees is either the
    // wrap at the chart's edge or an arc passing nearly overhead, where the azimuth flips from
    // west to east. A line across it would be false.
    if (previous >= 0.0 && std::abs(run - previous) > 90.0 && !pieces.back().empty()) pieces.emplace_back();
    pieces.back().push_back(chart_point(chart, frame, p.azimuth, p.elevation));
    previous = run;
  }
  // One point makes no line. This also drops the empty piece left at the start or after a gap, so
  // the result may have no pieces at all.
  std::erase_if(pieces, [](const auto& piece) { return piece.size() < 2; });
  return pieces;
}

// Both lists run parallel to chart.satellites: index k is the same satellite in all three. An
// empty box means its name was left out.
struct Named {
  std::vector<ChartPoint> marks;
  std::vector<std::optional<NameBox>> boxes;
};

// The widths must be in satellite order and measured from the text that will be drawn, "(blocked)"
// included. The unnamed list gets the bare names, without that suffix.
Named named_marks(const SkyChart& chart, const ChartFrame& frame, double height, double half,
                  const std::vector<double>& widths, SkyDrawing& drawing) {
  Named named;
  for (const ChartSatellite& s : chart.satellites)
    named.marks.push_back(chart_point(chart, frame, s.azimuth, s.elevation));
  named.boxes = place_names(named.marks, widths, height, half, {frame.left, frame.top, frame.right, frame.bottom});
  drawing.unnamed.clear();
  for (std::size_t k = 0; k < named.boxes.size(); ++k) {
    if (!named.boxes[k]) drawing.unnamed.push_back(chart.satellites[k].name);
  }
  return named;
}

// A name set more than a line away from its mark is joined to it by a thin line.
std::optional<std::pair<ChartPoint, ChartPoint>> leader_line(ChartPoint mark, const std::optional<NameBox>& box,
                                                             double height) {
  if (!box) return std::nullopt;
  // Clamping the mark into the box gives the box's nearest point. With height 13 and half 5, a
  // name moved one line up is about 10.5 away and gets no leader; two lines up it is about 21 away
  // and gets one.
  const ChartPoint near{std::clamp(mark.x, box->x0, box->x1), std::clamp(mark.y, box->y0, box->y1)};
  if (std::hypot(near.x - mark.x, near.y - mark.y) <= height) return std::nullopt;
  return std::make_pair(mark, near);
}

// Pixels: a frame of RGBA.
struct Canvas {
  int width, height;
  std::vector<std::uint8_t> rgba;
  void blend(int x, int y, Rgb c, double alpha) {
    if (x < 0 || y < 0 || x >= width || y >= height || alpha <= 0.0) return;
    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    // Mixes towards the ink: black at 0.25 over white gives 191. The fourth byte is never touched,
    // so the pixel keeps the opacity the canvas was created with.
    alpha = std::min(alpha, 1.0);
    p[0] = static_cast<std::uint8_t>(std::lround(p[0] + (c.r - p[0]) * alpha));
    p[1] = static_cast<std::uint8_t>(std::lround(p[1] + (c.g - p[1]) * alpha));
    p[2] = static_cast<std::uint8_t>(std::lround(p[2] + (c.b - p[2]) * alpha));
  }
  void line(ChartPoint a, ChartPoint b, Rgb c) {
    // One step a pixel along the longer axis leaves no holes in the line. At least one step keeps
    // the division below valid when both ends coincide.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)))));
    for (int s = 0; s <= steps; ++s) {
      const double t = static_cast<double>(s) / steps;
      blend(static_cast<int>(std::lround(a.x + t * (b.x - a.x))), static_cast<int>(std::lround(a.y + t * (b.y - a.y))),
            c, 1.0);
    }
  }
  // Even-odd fill, a row at a time: find where the outline crosses the row, sort the crossings,
  // and fill between each pair.
  void fill(const std::vector<ChartPoint>& outline, Rgb c) {
    for (int y = 0; y < height; ++y) {
      const double cy = y;
      std::vector<double> crossings;
      for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const ChartPoint a = outline[i], b = outline[j];
        // Counting only edges with one end below the row and the other not makes a shared corner
        // count consistently, so crossings come in pairs. It also skips level edges, whose height
        // would be a zero divisor.
        if ((a.y > cy) != (b.y > cy)) crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
        // Only pixels whose index lies within the pair are filled: crossings at 10.3 and 14.8 fill
        // 11 to 14.
        for (int x = static_cast<int>(std::ceil(crossings[k])); x <= static_cast<int>(std::floor(crossings[k + 1]));
             ++x) {
          blend(x, y, c, 1.0);
        }
      }
    }
  }
  void disc(ChartPoint centre, double r, Rgb c, bool hollow) {
    for (int y = static_cast<int>(centre.y - r - 1); y <= static_cast<int>(centre.y + r + 1); ++y) {
      for (int x = static_cast<int>(centre.x - r - 1); x <= static_cast<int>(centre.x + r + 1); ++x) {
        const double d = std::hypot(x - centre.x, y - centre.y);
        // The hollow form is a ring 1.5 pixels wide centred on r, the same as the stroke of the
        // SVG's blocked circle.
        if (hollow ? std::abs(d - r) <= 0.75 : d <= r) blend(x, y, c, 1.0);
      }
    }
  }
  // Text with its left edge at x and its baseline at y, in the baked letters.
  void text(const std::string& words, double x, double baseline, Rgb c) {
    const auto image = baked_text(words);
    if (!image) return;
    const double scale = font_px / baked_font_px;
    const int w = std::max(1, static_cast<int>(std::lround(image->width * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(image->height * scale)));
    const int x0 = static_cast<int>(std::lround(x));
    // The image's baseline is measured from its top, so subtracting it, scaled, puts the letters'
    // feet on the wanted line.
    const int y0 = static_cast<int>(std::lround(baseline - image->baseline * scale));
    for (int ty = 0; ty < h; ++ty) {
      for (int tx = 0; tx < w; ++tx) {
        // The block is at least one source pixel wide and high, even where truncation would make
        // it empty.
        const int ax = static_cast<int>(tx / scale), bx = std::max(ax + 1, static_cast<int>((tx + 1) / scale));
        const int ay = static_cast<int>(ty / scale), by = std::max(ay + 1, static_cast<int>((ty + 1) / scale));
        long sum = 0, count = 0;
        for (int sy = ay; sy < by && sy < image->height; ++sy)
          for (int sx = ax; sx < bx && sx < image->width; ++sx, ++count)
            sum += image->coverage[static_cast<std::size_t>(sy * image->width + sx)];
        // Rounding the size up can put the last row or column wholly past the image; it then has
        // no samples, and the test avoids dividing by zero.
        if (count) blend(x0 + tx, y0 + ty, c, sum / (255.0 * count));
      }
    }
  }
};

}  // namespace

// Gives "room: A, B". With nothing unnamed only the heading is left, so the callers here check the
// list first.
std::string unnamed_line(const SkyDrawing& drawing) {
  std::string line = "Not named for want of room:";
  for (std::size_t k = 0; k < drawing.unnamed.size(); ++k) line += (k ? ", " : " ") + drawing.unnamed[k];
  return line;
}

// Used both to measure and to draw a name; if the two differed, the box would not fit its text.
std::string shown_name(const ChartSatellite& satellite) {
  return satellite.blocked ? satellite.name + " (blocked)" : satellite.name;
}

std::string sky_svg(const SkyChart& chart, const ChartFrame& frame, SkyDrawing& drawing) {
  std::vector<double> widths;
  for (const ChartSatellite& s : chart.satellites) widths.push_back(text_width(shown_name(s)));
  // The pixel of slack round the mark's radius keeps names from touching it. This call also fills
  // drawing.unnamed, which the last line of the picture reads.
  const Named named = named_marks(chart, frame, font_px, mark_radius + 1, widths, drawing);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    std::to_string(frame.width) + "\" height=\"" + std::to_string(frame.height) + "\" viewBox=\"0 0 " +
                    std::to_string(frame.width) + " " + std::to_string(frame.height) +
                    "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"" + number(font_px) + "\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + hex(paper) + "\"/>\n";
  svg += "<text x=\"" + number(frame.width / 2.0) + "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">" +
         escaped(drawing.title) + "</text>\n";
  const auto outline = skyline_outline(chart, frame);
  if (!outline.empty()) {
    svg += "<polygon fill=\"" + hex(ground) + "\" stroke=\"" + hex(skyline) + "\" points=\"";
    for (const ChartPoint& p : outline) svg += number(p.x) + "," + number(p.y) + " ";
    svg += "\"/>\n";
  }
  for (const ChartTick& t : elevation_ticks(chart)) {
    // Only y is used, so any azimuth would do.
    const double y = chart_point(chart, frame, chart.azimuth_first, t.value).y;
    svg += "<line x1=\"" + number(frame.left) + "\" y1=\"" + number(y) + "\" x2=\"" + number(frame.right) + "\" y2=\"" +
           number(y) + "\" stroke=\"" + hex(grid) + "\"/>\n";
    svg += "<text x=\"" + number(frame.left - 6) + "\" y=\"" + number(y + 4) + "\" text-anchor=\"end\">" + t.text +
           "</text>\n";
  }
  for (const ChartTick& t : compass_ticks(chart)) {
    // The tick's value already runs on from the left edge, so it is used as it stands. chart_point
    // would fold the full chart's last tick, 360 past the first, back onto the left edge.
    const double x = frame.left + (t.value - chart.azimuth_first) / chart.azimuth_span * (frame.right - frame.left);
    svg += "<line x1=\"" + number(x) + "\" y1=\"" + number(frame.top) + "\" x2=\"" + number(x) + "\" y2=\"" +
           number(frame.bottom) + "\" stroke=\"" + hex(grid) + "\"/>\n";
    svg += "<text x=\"" + number(x) + "\" y=\"" + number(frame.bottom + 18) + "\" text-anchor=\"middle\">" + t.text +
           "</text>\n";
  }
  for (const auto& piece : arc_pieces(chart, frame)) {
    svg += "<polyline fill=\"none\" stroke=\"" + hex(arc_ink) + "\" stroke-width=\"2\" points=\"";
    for (const ChartPoint& p : piece) svg += number(p.x) + "," + number(p.y) + " ";
    svg += "\"/>\n";
  }
  // Leaders have a loop of their own, ahead of the marks, so that no leader crosses over another
  // satellite's mark or name.
  for (std::size_t k = 0; k < chart.satellites.size(); ++k) {
    if (const auto leader = leader_line(named.marks[k], named.boxes[k], font_px)) {
      svg += "<line x1=\"" + number(leader->first.x) + "\" y1=\"" + number(leader->first.y) + "\" x2=\"" +
             number(leader->second.x) + "\" y2=\"" + number(leader->second.y) + "\" stroke=\"" + hex(leader_ink) +
             "\"/>\n";
    }
  }
  for (std::size_t k = 0; k < chart.satellites.size(); ++k) {
    const ChartSatellite& s = chart.satellites[k];
    const ChartPoint m = named.marks[k];
    if (s.blocked) {
      svg += "<circle cx=\"" + number(m.x) + "\" cy=\"" + number(m.y) + "\" r=\"" + number(mark_radius) +
             "\" fill=\"none\" stroke=\"" + hex(blocked_ink) + "\" stroke-width=\"1.5\"/>\n";
    } else {
      svg += "<circle cx=\"" + number(m.x) + "\" cy=\"" + number(m.y) + "\" r=\"" + number(mark_radius) + "\" fill=\"" +
             hex(mark_ink) + "\"/>\n";
    }
    if (const auto& box = named.boxes[k]) {
      // The baseline sits 3 above the box's bottom, which leaves room for the tails of letters.
      svg += "<text x=\"" + number(box->x0) + "\" y=\"" + number(box->y1 - 3) + "\" fill=\"" +
             hex(s.blocked ? blocked_ink : text_ink) + "\">" + escaped(shown_name(s)) + "</text>\n";
    }
  }
  if (!drawing.unnamed.empty()) {
    svg += "<text x=\"" + number(frame.left) + "\" y=\"" + number(frame.height - 10) + "\" font-size=\"11\">" +
           escaped(unnamed_line(drawing)) + "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

std::vector<std::uint8_t> sky_rgba(const SkyChart& chart, const ChartFrame& frame, SkyDrawing& drawing) {
  Canvas canvas{frame.width, frame.height,
                std::vector<std::uint8_t>(static_cast<std::size_t>(frame.width) * frame.height * 4, 255)};
  std::vector<double> widths;
  for (const ChartSatellite& s : chart.satellites) widths.push_back(text_width(shown_name(s)));
  const Named named = named_marks(chart, frame, font_px, mark_radius + 1, widths, drawing);
  const auto outline = skyline_outline(chart, frame);
  if (!outline.empty()) {
    canvas.fill(outline, ground);
    // Stops before the edges to the two corners, so only the skyline is inked, not the chart's
    // sides and bottom.
    for (std::size_t k = 0; k + 3 < outline.size(); ++k) canvas.line(outline[k], outline[k + 1], skyline);
  }
  for (const ChartTick& t : elevation_ticks(chart)) {
    const double y = chart_point(chart, frame, chart.azimuth_first, t.value).y;
    canvas.line({frame.left, y}, {frame.right, y}, grid);
    // The text is drawn from its left edge, so its width is taken off first to end 6 pixels short
    // of the plot, as the SVG's end anchor does.
    canvas.text(t.text, frame.left - 6 - text_width(t.text), y + 5, text_ink);
  }
  for (const ChartTick& t : compass_ticks(chart)) {
    const double x = frame.left + (t.value - chart.azimuth_first) / chart.azimuth_span * (frame.right - frame.left);
    canvas.line({x, frame.top}, {x, frame.bottom}, grid);
    canvas.text(t.text, x - text_width(t.text) / 2, frame.bottom + 18, text_ink);
  }
  for (const auto& piece : arc_pieces(chart, frame)) {
    for (std::size_t k = 0; k + 1 < piece.size(); ++k) {
      canvas.line(piece[k], piece[k + 1], arc_ink);
      // A second line one pixel lower thickens the arc, near the SVG's stroke width of 2.
      canvas.line({piece[k].x, piece[k].y + 1}, {piece[k + 1].x, piece[k + 1].y + 1}, arc_ink);
    }
  }
  for (std::size_t k = 0; k < chart.satellites.size(); ++k) {
    if (const auto leader = leader_line(named.marks[k], named.boxes[k], font_px)) {
      canvas.line(leader->first, leader->second, leader_ink);
    }
  }
  for (std::size_t k = 0; k < chart.satellites.size(); ++k) {
    const ChartSatellite& s = chart.satellites[k];
    canvas.disc(named.marks[k], mark_radius, s.blocked ? blocked_ink : mark_ink, s.blocked);
    if (const auto& box = named.boxes[k])
      canvas.text(shown_name(s), box->x0, box->y1 - 3, s.blocked ? blocked_ink : text_ink);
  }
  canvas.text(drawing.title, frame.width / 2.0 - text_width(drawing.title) / 2, 26, text_ink);
  if (!drawing.unnamed.empty()) canvas.text(unnamed_line(drawing), frame.left, frame.height - 10, text_ink);
  return canvas.rgba;
}

// Lays the chart out for a grid of columns by rows. Names are placed in cell units rather than
// pixels, and no leader lines are made; names without room are only listed in drawing.unnamed, not
// added to the scene.
VectorScene sky_scene(const SkyChart& chart, int columns, int rows, SkyDrawing& drawing) {
  VectorScene scene;
  // The cells are the frame: one unit a cell, the plot inside a margin for
  // the ticks and the title.
  constexpr int cell_scale = 8;  // frame pixels a cell across; twice that down
  scene.width = columns * cell_scale;
  scene.height = rows * cell_scale * 2;
  scene.paper = paper;
  scene.text_ink = text_ink;
  scene.labels_placed = true;
  // Margins are four columns left, two right, and two rows above and below. A grid of 80 by 24
  // gives a frame of 640 by 384 with the plot from 32 to 624 across and 32 to 352 down. The plot
  // has an area only with more than 6 columns and 4 rows.
  ChartFrame frame{scene.width,          scene.height,
                   4.0 * cell_scale,     (columns - 2.0) * cell_scale,
                   2.0 * cell_scale * 2, (rows - 2.0) * cell_scale * 2};
  const auto outline = skyline_outline(chart, frame);
  if (!outline.empty()) {
    std::vector<ScenePoint> points;
    for (const ChartPoint& p : outline) points.push_back({p.x, p.y});
    scene.fills.push_back({points, ground});
    // The fill needs the corners and the skyline path does not, so they are cut only after the
    // fill is stored.
    points.resize(points.size() - 2);
    scene.paths.push_back({points, false, skyline});
  }
  for (const ChartTick& t : elevation_ticks(chart)) {
    const double y = chart_point(chart, frame, chart.azimuth_first, t.value).y;
    scene.paths.push_back({{{frame.left, y}, {frame.right, y}}, false, grid});
    const int row = static_cast<int>(y / (cell_scale * 2));
    const std::string& text = t.text;
    // Right-aligned to end in column 2: "10" starts at 1 and "0" at 2, with column 3 blank before
    // the plot.
    scene.labels.push_back({text, {std::max(0, 3 - static_cast<int>(text.size())), row, 0, row}});
  }
  for (const ChartTick& t : compass_ticks(chart)) {
    const double x = frame.left + (t.value - chart.azimuth_first) / chart.azimuth_span * (frame.right - frame.left);
    scene.paths.push_back({{{x, frame.top}, {x, frame.bottom}}, false, grid});
    // Centres the name on its grid line; the clamp keeps a two-letter name whole at either edge.
    const int column = static_cast<int>(x / cell_scale) - static_cast<int>(t.text.size()) / 2;
    scene.labels.push_back({t.text, {std::clamp(column, 0, columns - 2), rows - 1, 0, rows - 1}});
  }
  for (const auto& piece : arc_pieces(chart, frame)) {
    std::vector<ScenePoint> points;
    for (const ChartPoint& p : piece) points.push_back({p.x, p.y});
    scene.paths.push_back({points, true, arc_ink});
  }
  // Names in cells: marks and names on the cell grid.
  std::vector<ChartPoint> cells;
  std::vector<double> widths;
  for (const ChartSatellite& s : chart.satellites) {
    const ChartPoint p = chart_point(chart, frame, s.azimuth, s.elevation);
    // The centre of the cell the mark falls in. With the half width of 0.5 passed to place_names,
    // a mark takes up exactly its own cell.
    cells.push_back({std::floor(p.x / cell_scale) + 0.5, std::floor(p.y / (cell_scale * 2)) + 0.5});
    widths.push_back(static_cast<double>(shown_name(s).size()) + 1.0);  // and a blank after it
    // A mark goes in the cell its point falls in (the scene counts a pixel's
    // centre as its index).
    scene.marks.push_back(
        {{p.x - 0.5, p.y - 0.5}, s.blocked ? "\u00d7" : "\u25cf", s.blocked ? blocked_ink : mark_ink});
  }
  // The bounds keep names off the elevation figures on the left, the title in row 0 and the
  // compass names in the last row.
  const auto boxes = place_names(cells, widths, 1.0, 0.5, {4.0, 1.0, columns - 1.0, rows - 1.0});
  drawing.unnamed.clear();
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    if (!boxes[k]) {
      drawing.unnamed.push_back(chart.satellites[k].name);
      continue;
    }
    // Boxes start a quarter cell off the grid, so they are rounded: a mark in column 10 has its
    // right-hand name at 11.25, which goes to column 11. On the left, a width of 5 starts at 4.75
    // and goes to 5, its blank falling in column 9.
    const int column = static_cast<int>(std::lround(boxes[k]->x0));
    const int row = static_cast<int>(std::lround(boxes[k]->y0));
    scene.labels.push_back({shown_name(chart.satellites[k]), {column, row, column, row}});
  }
  // A title longer than the row starts at column 0. Its length is counted in bytes.
  const int title_column = std::max(0, (columns - static_cast<int>(drawing.title.size())) / 2);
  scene.labels.push_back({drawing.title, {title_column, 0, title_column, 0}});
  return scene;
}
