// The two class identifiers of CC Lissor; hosts store them in projects, so they never change.
#pragma once

#include "product/cc_lissor_identity.h"

#include "pluginterfaces/base/funknown.h"

namespace qeb::cc_lissor
{

// FUIDs are built from four 32-bit words, which the identity holds.
inline const Steinberg::FUID kProcessorUid(QEB_CC_LISSOR_PROCESSOR_UID);
inline const Steinberg::FUID kControllerUid(QEB_CC_LISSOR_CONTROLLER_UID);

} // namespace qeb::cc_lissor
