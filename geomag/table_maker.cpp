// Build-time tool: reads a model's text (SHC or COF) and writes a C++ source
// that holds its coefficients as constant tables, so that the programs parse
// no text for their built-in models.
//   geomag_table_maker MODEL-FILE FUNCTION "NAME" OUT.cpp

#include <charconv>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "geomag/model_text.h"

namespace {

// Shortest text that reads back as the same double.
std::string exact(double value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

template <typename T>
void write_table(std::ostream& out, const char* type, const char* name, std::span<const T> values) {
  out << "constexpr " << type << ' ' << name << "[] = {";
  for (std::size_t k = 0; k < values.size(); ++k) {
    out << (k % 8 == 0 ? "\n    " : " ");
    if constexpr (std::is_same_v<T, double>) {
      out << exact(values[k]) << ',';
    } else {
      out << values[k] << ',';
    }
  }
  out << "\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: geomag_table_maker MODEL-FILE FUNCTION NAME OUT.cpp\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) {
    std::fprintf(stderr, "geomag_table_maker: cannot read %s\n", argv[1]);
    return 1;
  }
  const ParsedModel parsed = parse_model_text(text.str());
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "geomag_table_maker: %s: %s\n", argv[1], parsed.error.c_str());
    return 1;
  }
  const FieldModel& model = parsed.model;
  std::ostringstream out;
  const std::string source = argv[1];
  out << "// Made from " << source.substr(source.find_last_of('/') + 1)
      << " at build time by geomag_table_maker; do not edit.\n"
      << "#include \"geomag/built_in_models.h\"\n\n"

      << "namespace {\n\n";
  write_table<double>(out, "double", "years", model.years);
  write_table<double>(out, "double", "g", model.g);
  write_table<double>(out, "double", "h", model.h);
  write_table<int>(out, "int", "column_degree", model.column_degree);
  out << "\n}  // namespace\n\n"
      << "const FieldModel& " << argv[2] << "() {\n"
      << "  static const FieldModel model{\"" << argv[3] << "\", " << model.min_degree << ", " << model.max_degree
      << ", years, g, h, column_degree, {}};\n"
      << "  return model;\n}\n";
  const std::string temporary = std::string(argv[4]) + ".tmp";
  std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
  file << out.str();
  file.close();
  if (!file || std::rename(temporary.c_str(), argv[4]) != 0) {
    std::fprintf(stderr, "geomag_table_maker: cannot write %s\n", argv[4]);
    return 1;
  }
  return 0;
}
