#pragma once

// Where everything of the deviation map stands in the 640 x 350 frame
// (pixels, x to the right, y down, boxes inclusive).

#include <array>

#include "termpic/pixel_box.h"

inline constexpr double map_epoch = 1990.8;  // October 1990, decimal year
inline constexpr int line_top = 56;          // first row of the lines, just under the arrows

struct TextBox {
  const char* text;
  PixelBox box;
};

inline constexpr TextBox title_box{"TO FIND TRUE NORTH", {206, 3, 472, 23}};
inline constexpr TextBox subtract_caption{"Subtract from Azimuth Compass", {81, 33, 311, 47}};
inline constexpr TextBox add_caption{"Add to Azimuth Compass", {406, 33, 580, 47}};
inline constexpr TextBox top_zero{"0", {354, 46, 360, 57}};
inline constexpr TextBox signature_box{"October 1990", {523, 324, 624, 335}};

struct ArrowLine {
  int tail, tip, y;
};
inline constexpr ArrowLine subtract_arrow{340, 53, 50};
inline constexpr ArrowLine add_arrow{376, 620, 50};

// The maker's frame in the lower left and its two centred lines.
inline constexpr PixelBox dealer_frame{9, 302, 175, 346};
struct FrameLine {
  const char* text;
  int y0, y1;
};
inline constexpr std::array<FrameLine, 2> frame_lines{{
    {"SKYVANE INSTALLER TOOLS", 309, 320},
    {"ASK YOUR DISH DEALER", 328, 339},
}};

struct LineLabel {
  int declination;  // degrees, east positive: west-side labels are east declination
  int centre_x, centre_y;
  bool stroke;  // a short horizontal stroke leads from the label into its line
};

inline constexpr std::array<LineLabel, 24> line_labels{{
    {22, 20, 71, true},     {20, 20, 108, true},    {18, 17, 148, true},    {16, 26, 197, true},
    {14, 58, 249, false},   {12, 162, 288, false},  {10, 206, 326, false},  {8, 277, 343, false},
    {6, 338, 335, false},   {4, 393, 342, false},   {2, 433, 338, false},   {0, 472, 333, false},
    {-2, 516, 342, false},  {-4, 507, 286, false},  {-6, 530, 270, false},  {-8, 549, 249, false},
    {-10, 566, 230, false}, {-12, 577, 211, false}, {-14, 595, 193, false}, {-16, 595, 169, false},
    {-18, 596, 142, false}, {-20, 596, 115, false}, {-22, 597, 94, false},  {-24, 598, 67, false},
}};

inline constexpr double small_text_threshold = 0.35;  // share of a pixel inked to count as ink
inline constexpr int label_height = 12;               // rows of a label's figures
inline constexpr double figure_x_scale = 0.7294;      // glyphs narrowed so they look true on screen
inline constexpr int stroke_length = 8;               // pixels of the lead-in stroke

// States, territories and detached parts left off the map (FIPS codes).
inline constexpr std::array<const char*, 7> left_out_states{"02", "15", "60", "66", "69", "72", "78"};

// The signature of a map of another date: its month and year, right-aligned
// where the 1990 signature ends, in its rows and at its letters' proportions.
inline constexpr std::array<const char*, 12> month_names{"January",   "February", "March",    "April",
                                                         "May",       "June",     "July",     "August",
                                                         "September", "October",  "November", "December"};
