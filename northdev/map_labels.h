#pragma once

// The texts of the deviation map and their boxes, from its layout: the title,
// the two captions, the "0" between the arrows and the 24 line figures.

#include "northdev/map_label.h"

#include <vector>

std::vector<MapLabel> deviation_map_labels();
