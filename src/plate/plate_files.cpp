#include "plate/plate_files.h"

#include <cstdio>

#include "core/unit_table.h"

namespace torva::plate {

void plate_write(int unit, std::string_view fmt, std::initializer_list<ff::Item> items) {
  UNIT_TABLE.write(unit, fmt, items);
}

void plate_write(int unit, std::string_view fmt, std::span<const ff::Item> items) {
  UNIT_TABLE.write(unit, fmt, items);
}

void plate_write_all(std::initializer_list<int> units, bool standard_error, std::string_view fmt,
                     std::initializer_list<ff::Item> items) {
  write_to(units, fmt, items);
  if (standard_error && PLATE_STANDARD_ERROR) {
    const ff::Formatted f = ff::format(fmt, items);
    std::fprintf(stderr, "%s\n", f.text.c_str());
  }
}

}  // namespace torva::plate
