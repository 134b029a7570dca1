// The class ids' bytes on Linux: the SDK stores each of the four words big-endian.
#include "class_id_bytes.h"

const char* const kiv::test::kProcessorIdBytes = "64BAB3378CDA40D48E63CCBA858720EB";
const char* const kiv::test::kControllerIdBytes = "C99A0C1DD4A24B469E0BBBB2A47DCCB1";
