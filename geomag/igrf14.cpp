#include "geomag/igrf14.h"

#include <cstdio>
#include <cstdlib>

#include "geomag/igrf14_text.h"

namespace {

FieldModel parse_built_in() {
  std::string error;
  std::optional<FieldModel> model = parse_shc_model(igrf14_text(), error);
  if (!model) {
    // The text is fixed at build time and its tests parse it: this is a broken build.
    std::fprintf(stderr, "built-in IGRF-14 model: %s\n", error.c_str());
    std::abort();
  }
  model->name = "IGRF-14";
  return *std::move(model);
}

}  // namespace

const FieldModel& igrf14_model() {
  static const FieldModel model = parse_built_in();
  return model;
}
