// A run up to the pile tables, for the tests of the unit conversion, the pile
// group and section tables, their look-ups and the moment-curvature sets:
// "Names.dat" and the input file in the current (scratch) folder, then the
// names file, the reader, the conversion and the three pile table builders,
// as the driver and the echo call them.
#pragma once

#include <string>

#include "core/unit_table.h"
#include "model/table_builders.h"
#include "model/input_model.h"
#include "run/names_file.h"
#include "model/pile_tables.h"
#include "run/stages.h"
#include "model/state.h"
#include "support/test_support.h"

namespace torva::pile_test {

struct Loaded {
  int status = -1;
  std::string detail;  // RUN_ERROR_DETAIL
};

// Runs `input` as the input data file up to the pile tables (or only up to
// the conversion) and closes every unit, so the files can be inspected.
inline Loaded load_input(const std::string& input, bool build_tables = true) {
  torva_test::write_names_file();
  torva_test::write_file(torva_test::names_file_name(5), input);
  UNIT_TABLE.close_all();
  RUN_ERROR_DETAIL.clear();
  RUN_CONTROL.clear();
  clear_input_model();
  clear_pile_tables();
  int status = 0;
  READ_NAMES_FILE(status);
  if (status == 0) READ_INPUT_DATA(status);
  if (status == 0) CONVERT_INPUT_UNITS(status);
  if (build_tables && status == 0) BUILD_PILE_GROUP_TABLE(status);
  if (build_tables && status == 0) BUILD_PILE_SECTIONS(status);
  if (build_tables && status == 0) BUILD_MOMENT_CURVATURE_SETS(status);
  if (build_tables && status == 0) ECHO_GENERATED_MOMENT_CURVATURE(status);
  UNIT_TABLE.close_all();
  return {status, RUN_ERROR_DETAIL.text};
}

// The text of a fixture under tests/fixtures/input/.
inline std::string input_fixture(const std::string& name) { return torva_test::fixture_text("input/" + name); }

// `text` with the first whole line (or run of lines) that reads `from`
// replaced by `to`, which may hold several lines or none; the text is
// returned unchanged when nothing matches.
inline std::string replace_line(const std::string& text, const std::string& from, const std::string& to) {
  const std::string needle = "\n" + from + "\n";
  const std::size_t at = text.find(needle);
  if (at == std::string::npos) return text;
  return text.substr(0, at + 1) + (to.empty() ? "" : to + "\n") + text.substr(at + needle.size());
}

}  // namespace torva::pile_test
