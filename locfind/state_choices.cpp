/*
 * Maps a number from the state list to its viewer command, and a viewer command to the name of its
 * state file. A row's position is its number, so inserting or moving a row changes what later
 * numbers open. Both lookups answer input they don't know with an empty view, and an empty command
 * passed on gives an empty file name.
 */
#include "locfind/state_choices.h"

namespace locfind {

// "Deleware" and "D.C." are spelled as the list prints them.
const std::array<ViewerChoice, state_count> viewer_command = {{
    {"Alabama", "LIST LL-AL"},        {"Alaska", "LIST LL-AK"},        {"Arizona", "LIST LL-AZ"},
    {"Arkansas", "LIST LL-AR"},       {"California", "LIST LL-CA"},    {"Colorado", "LIST LL-CO"},
    {"Connecticut", "LIST LL-CT"},    {"Deleware", "LIST LL-DE"},      {"D.C.", "LIST LL-DC"},
    {"Florida", "LIST LL-FL"},        {"Georgia", "LIST LL-GA"},       {"Hawaii", "LIST LL-HI"},
    {"Idaho", "LIST LL-ID"},          {"Illinois", "LIST LL-IL"},      {"Indiana", "LIST LL-IN"},
    {"Iowa", "LIST LL-IA"},           {"Kansas", "LIST LL-KS"},        {"Kentucky", "LIST LL-KY"},
    {"Louisiana", "LIST LL-LA"},      {"Maine", "LIST LL-ME"},         {"Maryland", "LIST LL-MD"},
    {"Massachusetts", "LIST LL-MA"},  {"Michigan", "LIST LL-MI"},      {"Minnesota", "LIST LL-MN"},
    {"Mississippi", "LIST LL-MS"},    {"Missouri", "LIST LL-MO"},      {"Montana", "LIST LL-MT"},
    {"Nebraska", "LIST LL-NE"},       {"Nevada", "LIST LL-NV"},        {"New Hampshire", "LIST LL-NH"},
    {"New Jersey", "LIST LL-NJ"},     {"New Mexico", "LIST LL-NM"},    {"New York", "LIST LL-NY"},
    {"North Carolina", "LIST LL-NC"}, {"North Dakota", "LIST LL-ND"},  {"Ohio", "LIST LL-OH"},
    {"Oklahoma", "LIST LL-OK"},       {"Oregon", "LIST LL-OR"},        {"Pennsylvania", "LIST LL-PA"},
    {"Puerto Rico", "LIST LL-PR"},    {"Rhode Island", "LIST LL-RI"},  {"South Carolina", "LIST LL-SC"},
    {"South Dakota", "LIST LL-SD"},   {"Tennessee", "LIST LL-TN"},     {"Texas", "LIST LL-TX"},
    {"Utah", "LIST LL-UT"},           {"Vermont", "LIST LL-VT"},       {"Virginia", "LIST LL-VA"},
    {"Washington", "LIST LL-WA"},     {"West Virginia", "LIST LL-WV"}, {"Wisconsin", "LIST LL-WI"},
    {"Wyoming", "LIST LL-WY"},
}};

std::string_view state_list_command(int number) {
  if (number < 1 || number > state_count) return {};
  // Numbers start at 1 and the array at 0: 8 reads index 7, "LIST LL-DE", and 52 reads index 51,
  // the last row.
  return viewer_command[static_cast<std::size_t>(number - 1)].command;
}

// The result points into the caller's characters and must not outlive them.
std::string_view state_file_name(std::string_view command) {
  constexpr std::string_view viewer = "LIST ";
  // A command shorter than the prefix is clipped by substr, not thrown on, and simply compares
  // unequal.
  if (command.substr(0, viewer.size()) != viewer) return {};
  return command.substr(viewer.size());
}

}  // namespace locfind
