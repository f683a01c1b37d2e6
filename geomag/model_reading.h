#pragma once

// What the readers of both formats share: lines and blank-separated numbers,
// messages, and the columns' degrees of a model read whole.

#include <string>
#include <string_view>
#include <vector>

struct TextLines {
  std::string_view rest;
  int number = 0;  // of the line last taken, from 1
};

// The next line, '\r' and surrounding blanks trimmed; false at the end.
bool next_line(TextLines& lines, std::string_view& line);
// The next blank-separated field of the line, taken off it; false when none is left.
bool next_field(std::string_view& line, std::string_view& field);
// Every field of the line as a finite number; false when one is not.
bool read_numbers(std::string_view line, std::vector<double>& numbers);
// A whole number of modest size, safe to turn into an int.
bool whole_number(double value);
// "line 3: what"
std::string at_line(int number, const std::string& what);
// "g(1,0)" for m >= 0, "h(1,1)" for m < 0.
std::string coefficient_name(int n, int m);

struct ModelTables;
// Sets column_degree from the coefficients, once they are all in.
void note_column_degrees(int min_degree, int max_degree, ModelTables& tables);
