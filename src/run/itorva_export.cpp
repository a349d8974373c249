// The one exported symbol of the engine library.
#include "run/driver.h"
#include "torva/torva.h"

extern "C" __attribute__((visibility("default"))) int32_t ITORVA(int32_t request_code) {
  return torva::itorva_entry(request_code);
}
