// The echo of the pile tables: TABLE D (pile groups), TABLE E (property sets,
// sections and cross sections) and TABLE J (moment-curvature sets). Each is
// printed on the echo file right after its builder (model/table_builders.h)
// has filled the table it reads, in the order of the echo.
#pragma once

namespace torva {

// TABLE D from the pile group table: the connections, property sets and
// curves of every group, then the head coordinates, angles (in degrees),
// ground offsets and springs.
void ECHO_TABLE_D(int& status);
// TABLE E from the property sets and section tables: the sets, the sections
// along every pile, the cross sections and their properties as the input
// gives them.
void ECHO_TABLE_E(int& status);
// TABLE J from the moment-curvature table: the user's sets, when the general
// options switch moment-curvature data on.
void ECHO_TABLE_J(int& status);

}  // namespace torva
