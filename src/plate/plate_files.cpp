/*
 * Passes formatted writes on to the run's shared unit table, directly for one unit and through
 * write_to for a list, and keeps no state here.
 */
#include "plate/plate_files.h"

#include "core/unit_table.h"

namespace torva::plate {

void plate_write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items) {
  UNIT_TABLE.write(unit, fmt, items);
}

void plate_write(int unit, std::string_view fmt, std::span<const ff::Item> items) {
  UNIT_TABLE.write(unit, fmt, items);
}

void plate_write_all(std::initializer_list<int> units, std::string_view fmt, std::initializer_list<ff::Item> items) {
  write_to(units, fmt, items);
}

}  // namespace torva::plate
