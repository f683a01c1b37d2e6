#pragma once

// Albers equal-area conic on a unit sphere (standard parallels 29.5 N and
// 45.5 N, central meridian 99.71 W, origin 37.5 N), scaled into the 640 x 350
// frame so that the lines of equal deviation meet their labels. Rows are
// squeezed by 1 / 1.371, the pixel aspect of 640 x 350 on a 4:3 screen, so the
// map looks true once shown.

struct GeoPoint {
  double latitude = 0.0;   // degrees north
  double longitude = 0.0;  // degrees east
};

struct PixelPoint {
  double x = 0.0;  // pixels to the right of the frame's left edge
  double y = 0.0;  // pixels down from the frame's top edge
};

PixelPoint geo_to_pixel(GeoPoint point);
GeoPoint pixel_to_geo(PixelPoint pixel);
