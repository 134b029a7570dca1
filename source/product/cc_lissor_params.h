// CC Lissor's four parameters, declared once for processor, controller and editor.
#pragma once

#include "framework/param_spec.h"

#include <cstddef>

namespace qeb::cc_lissor
{

enum ParamIds : Steinberg::Vst::ParamID
{
    kTargetCcId = 100,
    kRampId = 101,
    kFastWindowId = 102,
    kInstantWindowId = 103,
};

extern const kiv::ParamSpec kTargetCcSpec;
extern const kiv::ParamSpec kRampSpec;
extern const kiv::ParamSpec kFastWindowSpec;
extern const kiv::ParamSpec kInstantWindowSpec;

// The table in registration order.
extern const kiv::ParamSpec kParamTable[];
constexpr size_t kParamCount = 4;

} // namespace qeb::cc_lissor
