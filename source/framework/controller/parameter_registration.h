// Adding parameters to the SDK's container, each identifier once: hidden, declared and selector parameters.
#pragma once

#include "framework/midi_scheme.h"
#include "framework/param_spec.h"
#include "public.sdk/source/vst/vstparameters.h"

#include <cstddef>

namespace kiv
{

using Steinberg::tresult;
using Steinberg::Vst::ParameterContainer;

// What a parameter's title or units hold (String128), the closing NUL included.
constexpr size_t kTitleCapacity = 128;

// A product parameter may not sit in the hidden ranges, nor be the SDK's "no parameter" identifier.
bool isProductParamId(ParamID id);

// kInternalError when the identifier is already there: the SDK's container would take the second one and
// then find only one of the two.
tresult registerParameterOnce(ParameterContainer& parameters, const Steinberg::Vst::ParameterInfo& info);

// A hidden, read-only parameter with an ASCII title and no steps, units or automation.
tresult registerHiddenParameter(ParameterContainer& parameters, ParamID id, double defaultValue,
                                const char* title);

// The 2080 pass-through parameters, source by source, channels 0..15 within a source.
tresult registerThruParameters(ParameterContainer& parameters);

// An automatable parameter with its steps, default, UTF-16 title and units (length 0 for none).
tresult registerAutomatableParameter(ParameterContainer& parameters, ParamID id, int32_t stepCount,
                                     double defaultValue, const char16_t* title, size_t titleLength,
                                     const char16_t* units = nullptr, size_t unitsLength = 0);

// A declaration's parameter, with the step count and normalised default its kind gives.
tresult registerDeclaredParameter(ParameterContainer& parameters, const ParamSpec& declaration);

} // namespace kiv
