/*
 * Both functions return at once, leaving every report file untouched.
 */
#include "run/report_banners.h"

namespace torva {

void WRITE_REPORT_BANNERS() {}
void WRITE_TIME_AND_DATE() {}

}  // namespace torva
