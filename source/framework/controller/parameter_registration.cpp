// The controller's parameter objects, as the host lists them: hidden ones for MIDI, visible ones declared.
#include "framework/controller/parameter_registration.h"

#include <algorithm>

namespace kiv
{

using Steinberg::kInternalError;
using Steinberg::kResultOk;
using Steinberg::Vst::ParameterInfo;

namespace
{

ParameterInfo makeInfo(ParamID id, int32_t stepCount, double defaultValue, Steinberg::int32 flags)
{
    // The empty braces zero every field, so title, short title and units start as empty
    // NUL-terminated strings and a caller fills in only the ones it has.
    ParameterInfo info{};
    info.id = id;
    info.stepCount = stepCount;
    info.defaultNormalizedValue = defaultValue;
    info.flags = flags;
    info.unitId = Steinberg::Vst::kRootUnitId;
    return info;
}

void copyText(Steinberg::Vst::String128 out, const char16_t* text, size_t length)
{
    // One place is kept for the closing NUL: a text of 200 units is cut to 127 and the NUL goes to
    // index 127. The length is taken as given, so text must hold at least that many units up to
    // the cut.
    const size_t n = std::min(length, kTitleCapacity - 1);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<Steinberg::Vst::TChar>(text[i]);
    out[n] = 0;
}

void widenTitle(Steinberg::Vst::String128 out, const char* ascii)
{
    size_t i = 0;
    // Each byte becomes one UTF-16 unit, which is right for ASCII only. The title must not be
    // null, as its first byte is read before anything else is tested.
    for (; ascii[i] != '\0' && i < kTitleCapacity - 1; ++i)
        out[i] = static_cast<Steinberg::Vst::TChar>(ascii[i]);
    out[i] = 0;
}

} // namespace

bool isProductParamId(ParamID id)
{
    return !isReservedParamId(id) && id != Steinberg::Vst::kNoParamId;
}

tresult registerParameterOnce(ParameterContainer& parameters, const ParameterInfo& info)
{
    // The lookup must come before the add, since afterwards the container would already hold the
    // duplicate.
    if (parameters.getParameter(info.id) != nullptr)
        return kInternalError;
    return parameters.addParameter(info) != nullptr ? kResultOk : kInternalError;
}

tresult registerHiddenParameter(ParameterContainer& parameters, ParamID id, double defaultValue,
                                const char* title)
{
    // A step count of 0 marks the parameter as continuous to the host.
    ParameterInfo info = makeInfo(id, 0, defaultValue, kHiddenParamFlags);
    widenTitle(info.title, title);
    return registerParameterOnce(parameters, info);
}

tresult registerThruParameters(ParameterContainer& parameters)
{
    // One buffer serves all the titles: each is widened into its own ParameterInfo before the next
    // pass overwrites it.
    char title[kHiddenTitleCapacity];
    for (int32_t source = 0; source < kSourceCount; ++source)
    {
        for (int32_t channel = 0; channel < kChannelCount; ++channel)
        {
            formatThruTitle(source, channel, title);
            // The first failure ends the run and the parameters added so far stay in the
            // container. A second call on the same container therefore fails at source 0, channel
            // 0, whose identifier is already taken.
            if (registerHiddenParameter(parameters, thruParamId(source, channel), hiddenParamDefault(source),
                                        title) != kResultOk)
                return kInternalError;
        }
    }
    return kResultOk;
}

tresult registerAutomatableParameter(ParameterContainer& parameters, ParamID id, int32_t stepCount,
                                     double defaultValue, const char16_t* title, size_t titleLength,
                                     const char16_t* units, size_t unitsLength)
{
    ParameterInfo info = makeInfo(id, stepCount, defaultValue, ParameterInfo::kCanAutomate);
    copyText(info.title, title, titleLength);
    // Null units or a length of 0 leave the empty string that makeInfo put there.
    if (units != nullptr && unitsLength > 0)
        copyText(info.units, units, unitsLength);
    return registerParameterOnce(parameters, info);
}

tresult registerDeclaredParameter(ParameterContainer& parameters, const ParamSpec& declaration)
{
    // The host works in normalised values, so the declaration's default is converted here, while
    // title and units are passed with their explicit lengths and need no closing NUL.
    return registerAutomatableParameter(parameters, declaration.id, stepCount(declaration),
                                        normalizedDefault(declaration), declaration.title,
                                        declaration.titleLength, declaration.units, declaration.unitsLength);
}

} // namespace kiv
