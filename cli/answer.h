#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"

// A command's answer as one record, which the text, csv and json writers
// render (answer_text, answer_csv, answer_json); a command builds the record
// and lists each of its figures once.
//
// An answer has fields, given once, and a table of rows. The text shows the
// fields that have a heading as "Heading  value" lines, then the table; csv
// is the table, or the fields as one row when there is no table; json is an
// object of the fields that have a key with the table's rows as a list
// under rows_key, or only the list when no field has a key.

struct AnswerValue {
  // none: json's null, empty elsewhere; texts: a json list, joined by ", " elsewhere.
  enum class Kind { number, whole, text, truth, none, texts };
  Kind kind = Kind::text;
  double number = 0.0;                  // number and whole
  std::string text = {};                // text
  bool truth = false;                   // truth
  std::vector<std::string> texts = {};  // texts
};

AnswerValue number_value(double value);
AnswerValue whole_value(long long value);
AnswerValue text_value(std::string text);
AnswerValue truth_value(bool value);
AnswerValue null_value();
AnswerValue texts_value(std::vector<std::string> texts);

// What a column of the table, or a field, is.
struct AnswerColumn {
  // csv heading and json name; "a.b" is b inside object a (in csv: b), an
  // object that is null when all its values are; "" for the text only.
  std::string_view key = {};
  std::string_view heading = {};                // the text's column heading or line label; "" for csv and json only
  std::string_view unit = {};                   // the text writes it after a number: "\u00b0", " nT"
  int decimals = 0;                             // of a number in csv and json
  int text_decimals = -1;                       // in the text, when it shows fewer; -1 for the same
  std::string_view yes = "true", no = "false";  // a truth in the text
  int text_table = 0;                           // which of the text's tables shows it, one under the other
};

// One value of a row or a field. shown: the text's own form when it is not
// the value with its unit ("97.0W" for a longitude of -97).
struct AnswerCell {
  AnswerValue value = {};
  std::string shown = {};
};

struct AnswerField {
  AnswerColumn column = {};
  AnswerCell cell = {};
};

struct Answer {
  std::vector<AnswerField> fields = {};
  std::vector<AnswerColumn> columns = {};  // the table; none for an answer of fields only
  std::vector<std::vector<AnswerCell>> rows = {};
  std::string_view rows_key = {};              // json: the name of the list of rows beside the fields
  int label_width = 0;                         // text: the width the labels are padded to; 0 for the widest and 2
  std::string empty_note = {};                 // text: a line in place of a table without rows
  std::vector<std::string> table_notes = {};   // text: a line under each of its tables
  std::vector<std::string> table_titles = {};  // text: a line over each table after the first
  // A text table after the first leaves out the rows whose cells in it are
  // all null_value(), and is left out, title and all, when none is left.
};

enum class OutputFormat { text, csv, json };

// The --format row, shared by every command, and its value.
extern const OptionSpec format_option;
OutputFormat output_format(const ParsedOptions& parsed);

// The answer in one of the formats; text and csv end each line with "\n",
// json is one document and a line break.
std::string answer_text(const Answer& answer);
std::string answer_csv(const Answer& answer);
std::string answer_json(const Answer& answer);
std::string answer_in(const Answer& answer, OutputFormat format);
