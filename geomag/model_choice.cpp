/*
 * Resolves a name in two steps: a match among the built-in keys wins, and only otherwise is the
 * name taken as a path. Each failure on the way fills problem and leaves model as it was
 * default-made, so a caller must look at problem first.
 */
#include "geomag/model_choice.h"

#include <optional>

#include "console/text.h"
#include "geomag/built_in_models.h"
#include "geomag/model_text.h"
#include "host/file_text.h"
#include "text/shown_text.h"

namespace {

// A model file is a few hundred kilobytes at most (degree 20 over a thousand dates).
constexpr std::size_t model_file_limit = std::size_t{16} << 20;

}  // namespace

ModelChoice choose_model(const std::string& name) {
  ModelChoice choice;
  if (const FieldModel* built_in = built_in_model(lower_case(name))) {
    choice.model = *built_in;
    return choice;
  }
  std::string reason;
  // An empty name is never opened; reason then stays empty and the message below supplies its own
  // words.
  const std::optional<FileText> file = name.empty() ? std::nullopt : read_file_text(name, model_file_limit, reason);
  if (!file) {
    choice.problem = "no model '" + echoed(name) + "' (" + (name.empty() ? "an empty name" : reason) +
                     "): give igrf14, wmm2025 or a model file in the SHC or COF format";
  } else if (file->too_large) {
    choice.problem =
        "the model file '" + echoed(name) + "' is larger than " + std::to_string(model_file_limit >> 20) + " MB";
  } else {
    ParsedModel parsed = parse_model_text(file->text);
    if (parsed.error.empty()) {
      choice.model = std::move(parsed.model);
    } else {
      // The parser's message already names the line, so only the file's name goes before it.
      choice.problem = echoed(name) + ": " + parsed.error;
    }
  }
  return choice;
}
