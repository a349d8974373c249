// The builder of the soil layer table and the soil profile curves (TABLE F),
// with the marks of the values the echo shows as estimates.
#pragma once

namespace torva {

// The soil layer table and the soil profile curves, from the converted soil
// layers of the input.
void BUILD_SOIL_TABLES(int& status);

}  // namespace torva
