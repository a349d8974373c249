// The files of the plate analysis: its own unit numbers in the run's unit
// table (so every write is checked like the run's), and the writers of the
// lines that go to several of them.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "core/fortran_format.h"

namespace torva::plate {

inline constexpr int PLATE_ECHO_UNIT = 6;   // model echo, checks, per-step tables
inline constexpr int PLATE_STEP_UNIT = 7;   // per-step nodal results for plotting
inline constexpr int PLATE_LOG_UNIT = 8;    // step and iteration lines, diagnoses
inline constexpr int PLATE_TRACE_UNIT = 9;  // numeric trace of the iterations

// One formatted write on a plate unit (dropped when the unit is not open).
void plate_write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items);
void plate_write(int unit, std::string_view fmt, std::span<const ff::Item> items);
// The same write on each unit listed. The plate analysis writes its step
// lines, iteration lines and diagnoses to its log and nowhere else: the
// engine never writes to the terminal, which is its host's (the host shows
// the run's progress from the status file).
void plate_write_all(std::initializer_list<int> units, std::string_view fmt, std::initializer_list<ff::Item> items);

}  // namespace torva::plate
