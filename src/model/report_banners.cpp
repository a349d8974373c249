/*
 * Writes the opening blocks of the report files and the heading that carries the time and date of
 * the run. WRITE_REPORT_BANNERS takes the version text from the file-name records once and passes
 * it to every banner, so those records must be filled before it is called. The results, results
 * plot and echo files get the banner followed by the list of file names, the summary file the
 * banner alone, and the runtime file just a version line. The list cuts each name into its parts
 * with split_file_name. WRITE_TIME_AND_DATE depends on none of this and writes the same block to
 * all five units.
 */
#include "model/report_banners.h"

#include <string>

#include "core/clock.h"
#include "core/unit_table.h"
#include "model/files.h"

namespace torva {

namespace {

constexpr const char* kVersionLabel = "  TORVA for Windows, Version ";
constexpr const char* kTitle1 = "Analysis of Pile Groups Joined by a Cap";
constexpr const char* kTitle2 = "on Nonlinear Lateral and Axial Springs";

// After the 5X of the formats, 73 characters fill columns 6 to 78.
const std::string kDoubleRule(73, '=');
const std::string kSingleRule(73, '-');

// Record 1 of "Names.dat", always 12 characters (blank-padded).
std::string version_text() {
  // The cut handles a record that is too long and the resize one that is too short, so an empty
  // record gives twelve blanks.
  std::string v = FILE_NAMES.record(1).substr(0, VERSION_TEXT_LENGTH);
  v.resize(VERSION_TEXT_LENGTH, ' ');
  return v;
}

void write_banner(int unit, const std::string& version) {
  UNIT_TABLE.write(unit, "(5X,A)", {kDoubleRule});
  UNIT_TABLE.write_record(unit, "");
  UNIT_TABLE.write(unit, "(20X,A,A)", {kVersionLabel, version});
  UNIT_TABLE.write_record(unit, "");
  UNIT_TABLE.write(unit, "(20X,A)", {kTitle1});
  UNIT_TABLE.write(unit, "(20X,A)", {kTitle2});
  UNIT_TABLE.write_record(unit, "");
  UNIT_TABLE.write(unit, "(5X,A)", {kDoubleRule});
  UNIT_TABLE.write_record(unit, "");
  UNIT_TABLE.write_record(unit, "");
}

// File name and extension of the file of a unit. The parts are the name's own
// characters (the whole name was trimmed when it was read), so a blank inside
// the name, before its extension, stays where it is.
std::string file_part(int unit) {
  const FileNameParts p = split_file_name(FILE_NAMES.of_unit(unit));
  return p.name + p.extension;
}

void write_file_list(int unit) {
  const FileNameParts input = split_file_name(FILE_NAMES.of_unit(INPUT_DATA_FILE));
  // An input named without drive or folder leaves this line ending with the label.
  UNIT_TABLE.write(unit, "(5X,A,A)", {"Path to file locations      : ", input.drive + input.folder});
  UNIT_TABLE.write(unit, "(5X,A,A)", {"Name of input data file     : ", file_part(INPUT_DATA_FILE)});
  UNIT_TABLE.write(unit, "(5X,A,A)", {"Name of output echo file    : ", file_part(ECHO_FILE)});
  UNIT_TABLE.write(unit, "(5X,A,A)", {"Name of output results file : ", file_part(RESULTS_FILE)});
  UNIT_TABLE.write(unit, "(5X,A,A)", {"Name of output summary file : ", file_part(SUMMARY_FILE)});
  UNIT_TABLE.write(unit, "(5X,A,A)", {"Name of plot output file    : ", file_part(PLOT_OUTPUT_FILE)});
  UNIT_TABLE.write(unit, "(5X,A,A)", {"Name of runtime file        : ", file_part(RUNTIME_FILE)});
  UNIT_TABLE.write_record(unit, "");
  UNIT_TABLE.write_record(unit, "");
}

constexpr const char* kMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};

}  // namespace

// Strips the parts from the front, then the extension from the back, so that drive, folder, name
// and extension joined again give the input. For example, "C:\a.b\cap.in.dat" gives "C:", "\a.b\",
// "cap.in" and ".dat". A part that is absent stays empty.
FileNameParts split_file_name(std::string_view name) {
  FileNameParts p;
  const bool letter = !name.empty() && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
  if (letter && name.size() >= 2 && name[1] == ':') {
    p.drive = std::string(name.substr(0, 2));
    name.remove_prefix(2);
  }
  const std::size_t sep = name.find_last_of("/\\");
  if (sep != std::string_view::npos) {
    p.folder = std::string(name.substr(0, sep + 1));
    name.remove_prefix(sep + 1);
  }
  // Searched after the folder has been removed, so a dot in a folder name cannot start the
  // extension.
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos) {
    p.extension = std::string(name.substr(dot));
    name = name.substr(0, dot);
  }
  p.name = std::string(name);
  return p;
}

void WRITE_REPORT_BANNERS() {
  const std::string version = version_text();

  write_banner(SUMMARY_FILE, version);

  UNIT_TABLE.write_record(RUNTIME_FILE, "");
  UNIT_TABLE.write(RUNTIME_FILE, "(10X,A,A)", {kVersionLabel, version});
  UNIT_TABLE.write_record(RUNTIME_FILE, "");
  UNIT_TABLE.flush(RUNTIME_FILE);

  for (int unit : {RESULTS_FILE, RESULTS_PLOT_FILE, ECHO_FILE}) {
    write_banner(unit, version);
    write_file_list(unit);
  }
}

void WRITE_TIME_AND_DATE() {
  const LocalDateTime now = local_date_time();
  // Guards the index into kMonthNames; with a month outside 1 to 12 each file still gets the
  // heading, but no date line.
  const bool month_known = now.month >= 1 && now.month <= 12;
  for (int unit : {RUNTIME_FILE, RESULTS_PLOT_FILE, RESULTS_FILE, SUMMARY_FILE, ECHO_FILE}) {
    UNIT_TABLE.write(unit, "(5X,A)", {kSingleRule});
    UNIT_TABLE.write(unit, "(26X,A)", {"Time and Date of Analysis"});
    UNIT_TABLE.write(unit, "(5X,A)", {kSingleRule});
    UNIT_TABLE.write_record(unit, "");
    if (!month_known) continue;
    // I2.2 pads with a zero, so day 5 prints as 05.
    UNIT_TABLE.write(unit, "(15X,'Date:  ',A,1X,I2.2,', ',I4.4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
                     {kMonthNames[now.month - 1], now.day, now.year, now.hour, now.minute, now.second});
  }
}

}  // namespace torva
