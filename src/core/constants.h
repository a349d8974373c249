// Mathematical constants of the engine, each defined once.
//
// These are the double-precision values. A stage that keeps a documented
// single-precision value (RUN_CONSTANTS.PI_VALUE is sp(3.14159f) until a later
// stage stores the double pi, the perimeters of the axial curves take
// sp(3.1416f)) writes that literal where it is used: the printed numbers
// depend on it.
#pragma once

namespace torva {

inline constexpr double PI = 3.141592653589793;
inline constexpr double HALF_PI = PI / 2.0;  // 1.5707963267948966, exactly half of PI

}  // namespace torva
