#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pointing/orbit_elements.h"

// Mean orbital elements of objects in earth orbit, as anyone can download
// them: the orbit mean-elements message (OMM) in its csv, json and xml forms,
// and the classic two-line element sets (with or without a title line). The
// form is told from the text itself.

struct ElementProblem {
  int line;
  std::string message;
};

enum class ElementForm { two_line, omm_csv, omm_json, omm_xml };

struct ElementReading {
  ElementForm form = ElementForm::two_line;
  std::vector<ElementSet> sets;          // the good ones, in file order
  std::vector<ElementProblem> problems;  // in line order
};

ElementReading read_element_sets(std::string_view text);
const char* element_form_name(ElementForm form);  // "two-line elements", "OMM csv", ...
