// The allocation test on Windows: the C runtime's malloc stays its own, and operator new is what is counted.
#include "allocation_notes.h"

const bool kiv::test::kMallocCounted = false;
