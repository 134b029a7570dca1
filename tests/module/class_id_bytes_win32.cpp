// The class ids' bytes on Windows, in COM's order: the first word little-endian, the second as its bytes
// 2, 3, 0, 1 from the least significant, the third and fourth big-endian.
#include "class_id_bytes.h"

const char* const kiv::test::kProcessorIdBytes = "37B3BA64DA8CD4408E63CCBA858720EB";
const char* const kiv::test::kControllerIdBytes = "1D0C9AC9A2D4464B9E0BBBB2A47DCCB1";
