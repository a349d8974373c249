// The two readings the engine takes of the outside world's time: the wall
// clock (seconds, for execution times) and the local date and time (for the
// date block of the reports). Both go through replaceable sources so that tests
// can check timing and date lines exactly.
#pragma once

#include <functional>

namespace torva {

struct LocalDateTime {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Seconds of wall-clock time from an arbitrary origin (the OpenMP clock by default).
double wall_clock();
// The local date and time now (the system clock by default).
LocalDateTime local_date_time();

// Test seams: a non-empty source replaces the default; an empty one restores it.
void set_wall_clock_source(std::function<double()> source);
void set_local_date_time_source(std::function<LocalDateTime()> source);

}  // namespace torva
