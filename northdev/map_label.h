#pragma once

// One text of the map and the box it stands in: pixels of the 640 x 350
// frame, x to the right, y down, inclusive. Where the map is drawn in cells,
// the texts are text cells (termpic/picture_labels.h).

#include "termpic/picture_labels.h"

using MapLabel = PictureLabel;
