// The two class identifiers of CC Lissor; hosts store them in projects, so they never change.
#pragma once

#include "pluginterfaces/base/funknown.h"

namespace qeb::cc_lissor
{

// FUIDs are built from four 32-bit words, here written as hex.
inline const Steinberg::FUID kProcessorUid(0x64BAB337, 0x8CDA40D4, 0x8E63CCBA, 0x858720EB);
inline const Steinberg::FUID kControllerUid(0xC99A0C1D, 0xD4A24B46, 0x9E0BBBB2, 0xA47DCCB1);

} // namespace qeb::cc_lissor
