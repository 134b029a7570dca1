// The controller base: parameter registration, MIDI mapping, catch slots, map message and both state chunks.
#include "framework/controller/controller_base.h"

#include "framework/controller/cc_map_message.h"
#include "framework/controller/ui_state_chunk.h"
#include "framework/entry_guard.h"
#include "framework/midi_scheme.h"
#include "framework/state_chunk.h"
#include "framework/text_message_guard.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kiv
{

using Steinberg::kInternalError;
using Steinberg::kInvalidArgument;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::tresult;
using Steinberg::Vst::ParameterInfo;
using Steinberg::Vst::ParamID;
using Steinberg::Vst::ParamValue;
using int16 = Steinberg::int16;
using int32 = Steinberg::int32;
using uint16 = Steinberg::uint16;

namespace
{

constexpr size_t kTitleCapacity = 128; // String128, NUL included

ParameterInfo makeInfo(ParamID id, Steinberg::int32 stepCount, double defaultValue, Steinberg::int32 flags)
{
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
    const size_t n = std::min(length, kTitleCapacity - 1);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<Steinberg::Vst::TChar>(text[i]);
    out[n] = 0;
}

void widenTitle(Steinberg::Vst::String128 out, const char* ascii)
{
    size_t i = 0;
    for (; ascii[i] != '\0' && i < kTitleCapacity - 1; ++i)
        out[i] = static_cast<Steinberg::Vst::TChar>(ascii[i]);
    out[i] = 0;
}

size_t boundedLength(const char16_t* text)
{
    size_t n = 0;
    while (n < kTitleCapacity - 1 && text[n] != u'\0')
        ++n;
    return n;
}

// A product parameter may not sit in the hidden ranges, nor be the SDK's "no parameter" identifier.
bool isProductParamId(ParamID id)
{
    return !isReservedParamId(id) && id != Steinberg::Vst::kNoParamId;
}

int32_t ccNumberOf(double normalized)
{
    return static_cast<int32_t>(std::clamp(normalized, 0.0, 1.0) * 127.0 + 0.5);
}

} // namespace

tresult PLUGIN_API ControllerBase::initialize(Steinberg::FUnknown* context)
{
    const tresult sdk = EditControllerEx1::initialize(context);
    if (sdk != kResultOk)
        return sdk;
    return guardEntry(
        [&]() -> tresult
        {
            // One vector for every parameter, so the pass-through registration does not regrow it.
            if (thruParametersEnabled())
                parameters.init(kThruParamCount + 64);
            const tresult defined = defineParameters();
            if (defined != kResultOk)
                return defined;
            if (!thruParametersEnabled())
                return kResultOk;
            return addThruParameters() == kResultOk ? kResultOk : kInternalError;
        });
}

tresult PLUGIN_API ControllerBase::connect(Steinberg::Vst::IConnectionPoint* other)
{
    const tresult sdk = EditControllerEx1::connect(other);
    if (sdk != kResultOk)
        return sdk;
    // The processor may refuse the map, or it may not go out at all; the connection stands either way.
    guardEntry([&]() -> tresult { return sendCcMap() ? kResultOk : kResultFalse; });
    return kResultOk;
}

tresult PLUGIN_API ControllerBase::notify(Steinberg::Vst::IMessage* message)
{
    return guardEntry(
        [&]() -> tresult
        {
            if (isUnreadableTextMessage(message))
                return kResultFalse;
            return EditControllerEx1::notify(message);
        });
}

tresult PLUGIN_API ControllerBase::setComponentState(Steinberg::IBStream* state)
{
    return guardEntry(
        [&]() -> tresult
        {
            const size_t capacity = static_cast<size_t>(std::max(getParameterCount(), 0)) + 1024;
            std::vector<StateEntry> entries(capacity);
            const StateReadResult read = readState(state, entries.data(), capacity);
            if (!read.ok)
                return kResultFalse;
            for (size_t i = 0; i < read.count; ++i)
            {
                // The processor ignores values outside 0..1; skipping them keeps both halves alike.
                const double value = entries[i].value;
                if (value >= 0.0 && value <= 1.0)
                    setParamNormalized(entries[i].id, value);
            }
            return kResultOk;
        });
}

tresult PLUGIN_API ControllerBase::getState(Steinberg::IBStream* state)
{
    if (state == nullptr)
        return kInvalidArgument;
    return guardEntry([&]() -> tresult { return writeUiState(*state, uiScale_); });
}

tresult PLUGIN_API ControllerBase::setState(Steinberg::IBStream* state)
{
    if (state == nullptr)
        return kInvalidArgument;
    return guardEntry(
        [&]() -> tresult
        {
            double stored = 0.0;
            if (readUiState(*state, stored))
                uiScale_ = snapUiScale(stored);
            return kResultOk; // a foreign or damaged chunk is ignored
        });
}

tresult PLUGIN_API ControllerBase::setParamNormalized(ParamID id, ParamValue value)
{
    return guardEntry(
        [&]() -> tresult
        {
            // The SDK parameter would store a NaN as it comes; keep the last good value instead.
            if (std::isnan(value))
                return getParameterObject(id) != nullptr ? kInvalidArgument : kResultFalse;
            const tresult sdk = EditControllerEx1::setParamNormalized(id, value);
            if (sdk != kResultOk)
                return sdk;
            followSelector(id, value);
            return kResultOk;
        });
}

tresult PLUGIN_API ControllerBase::getParameterInfo(int32 index, ParameterInfo& info)
{
    if (index < 0 || index >= parameters.getParameterCount())
        return kInvalidArgument;
    return EditControllerEx1::getParameterInfo(index, info);
}

tresult PLUGIN_API ControllerBase::getUnitInfo(int32 index, Steinberg::Vst::UnitInfo& info)
{
    if (index < 0 || index >= getUnitCount())
        return kInvalidArgument;
    return EditControllerEx1::getUnitInfo(index, info);
}

tresult PLUGIN_API ControllerBase::getMidiControllerAssignment(int32 busIndex, int16 channel,
                                                               Steinberg::Vst::CtrlNumber controller,
                                                               ParamID& id)
{
    return guardEntry(
        [&]() -> tresult
        {
            ParamID found = 0;
            const tresult result = midiControllerAssignment(busIndex, channel, controller, found);
            if (result == kResultOk)
                id = found;
            return result;
        });
}

tresult ControllerBase::defineParameters()
{
    return kResultOk;
}

bool ControllerBase::thruParametersEnabled() const
{
    return true;
}

tresult ControllerBase::midiControllerAssignment(int32 busIndex, int16 channel, int16 controller, ParamID& id)
{
    // A negative channel, taken as unsigned, is above 15 as well.
    if (busIndex != 0 || static_cast<uint16_t>(channel) > 15 || controller < 0)
        return kResultFalse;
    const int32_t slot = slots_.slotOfSource(controller);
    if (slot >= 0)
    {
        id = catchParamId(slot, channel);
        return kResultOk;
    }
    if (!thruParametersEnabled() || controller >= kSourceCount)
        return kResultFalse;
    id = thruParamId(controller, channel);
    return kResultOk;
}

tresult ControllerBase::addDeclaredParameters(const ParamSpec* specs, size_t count)
{
    if (count == 0)
        return kResultOk;
    if (specs == nullptr)
        return kInvalidArgument;
    for (size_t i = 0; i < count; ++i)
    {
        const ParamSpec& declaration = specs[i];
        if (!isValid(declaration) || !isProductParamId(declaration.id))
            return kInvalidArgument;
        if (declaration.kind == ParamKind::CcNumber && !thruParametersEnabled())
        {
            const int32_t slot = declaration.catchSlot;
            if (slots_.isAssigned(slot))
                return kInvalidArgument;
            const tresult assigned =
                assignSlotWithSelector(slot, static_cast<int32_t>(declaration.defaultValue), declaration.id,
                                       declaration.title, declaration.titleLength);
            if (assigned != kResultOk)
                return assigned;
            continue;
        }
        ParameterInfo info = makeInfo(declaration.id, stepCount(declaration), normalizedDefault(declaration),
                                      ParameterInfo::kCanAutomate);
        copyText(info.title, declaration.title, declaration.titleLength);
        if (declaration.unitsLength > 0)
            copyText(info.units, declaration.units, declaration.unitsLength);
        if (addParameterOnce(info) != kResultOk)
            return kInternalError;
    }
    return kResultOk;
}

tresult ControllerBase::addThruParameters()
{
    char title[kHiddenTitleCapacity];
    for (int32_t source = 0; source < kSourceCount; ++source)
    {
        for (int32_t channel = 0; channel < kChannelCount; ++channel)
        {
            ParameterInfo info =
                makeInfo(thruParamId(source, channel), 0, hiddenParamDefault(source), kHiddenParamFlags);
            formatThruTitle(source, channel, title);
            widenTitle(info.title, title);
            if (addParameterOnce(info) != kResultOk)
                return kInternalError;
        }
    }
    return kResultOk;
}

tresult ControllerBase::addCatchSlot(uint16 slot, uint16 source)
{
    if (slot >= kCatchSlotCount || source >= kSourceCount || slots_.isAssigned(slot))
        return kInvalidArgument;
    if (addCatchParameters(slot, hiddenParamDefault(source)) != kResultOk)
        return kInternalError;
    slots_.setSource(slot, source);
    return kResultOk;
}

tresult ControllerBase::addCatchSlotWithSelector(uint16 slot, uint16 ccNumber, int32 selectorId,
                                                 const char16_t* selectorTitle)
{
    if (ccNumber > 127 || slot >= kCatchSlotCount || slots_.isAssigned(slot))
        return kInvalidArgument;
    // -1 already means "no selector", and a selector in the hidden ranges would be misread by the processor.
    if (selectorTitle == nullptr || selectorId < 0 || !isProductParamId(static_cast<ParamID>(selectorId)))
        return kInvalidArgument;
    return assignSlotWithSelector(slot, ccNumber, static_cast<ParamID>(selectorId), selectorTitle,
                                  boundedLength(selectorTitle));
}

int32_t ControllerBase::catchSlotSource(uint16 slot) const
{
    return slots_.source(slot);
}

bool ControllerBase::setCatchSlotSource(uint16 slot, uint16 source)
{
    if (slot >= kCatchSlotCount || source >= kSourceCount || !slots_.isAssigned(slot) ||
        slots_.source(slot) == source)
        return false;
    slots_.setSource(slot, source);
    return true;
}

size_t ControllerBase::buildMapRows(uint64_t* out, size_t capacity) const
{
    if (out == nullptr)
        return 0;
    CcMapRow rows[kMaxMapRows];
    const size_t count = slots_.buildRows(rows, std::min(capacity, static_cast<size_t>(kMaxMapRows)));
    for (size_t i = 0; i < count; ++i)
        out[i] = mapRowAsU64(rows[i]);
    return count;
}

void ControllerBase::publishCcMap()
{
    publisher_.publish([this] { sendMapMessage(); },
                       [this]
                       {
                           if (componentHandler == nullptr)
                               return false;
                           componentHandler->restartComponent(Steinberg::Vst::kMidiCCAssignmentChanged);
                           return true;
                       });
}

bool ControllerBase::sendCcMap()
{
    return sendMapMessage() == kResultOk;
}

tresult ControllerBase::addParameterOnce(const ParameterInfo& info)
{
    // The SDK's container takes a second parameter with the same identifier and then finds only one of
    // the two; refuse it here instead.
    if (parameters.getParameter(info.id) != nullptr)
        return kInternalError;
    return parameters.addParameter(info) != nullptr ? kResultOk : kInternalError;
}

tresult ControllerBase::addCatchParameters(int32 slot, double defaultValue)
{
    char title[kHiddenTitleCapacity];
    for (int32_t channel = 0; channel < kChannelCount; ++channel)
    {
        ParameterInfo info = makeInfo(catchParamId(slot, channel), 0, defaultValue, kHiddenParamFlags);
        formatCatchTitle(slot, channel, title);
        widenTitle(info.title, title);
        if (addParameterOnce(info) != kResultOk)
            return kInternalError;
    }
    return kResultOk;
}

tresult ControllerBase::assignSlotWithSelector(int32 slot, int32 ccNumber, ParamID selectorId,
                                               const char16_t* title, size_t titleLength)
{
    if (addCatchParameters(slot, 0.0) != kResultOk)
        return kInternalError;
    slots_.setSource(slot, ccNumber);
    ParameterInfo info = makeInfo(selectorId, 127, ccNumber / 127.0, ParameterInfo::kCanAutomate);
    copyText(info.title, title, titleLength);
    if (addParameterOnce(info) != kResultOk)
        return kInternalError;
    slots_.setSelectorId(slot, static_cast<int32_t>(selectorId));
    return kResultOk;
}

void ControllerBase::followSelector(ParamID id, ParamValue value)
{
    const int32_t slot = slots_.slotOfSelector(id);
    if (slot < 0 || !slots_.isAssigned(slot))
        return;
    const int32_t cc = ccNumberOf(value);
    if (slots_.source(slot) == cc)
        return;
    slots_.setSource(slot, cc);
    publishCcMap();
}

tresult ControllerBase::sendMapMessage()
{
    CcMapRow rows[kMaxMapRows];
    const size_t count = slots_.buildRows(rows, kMaxMapRows);
    if (count == 0)
        return kResultFalse;
    Steinberg::IPtr<Steinberg::Vst::IMessage> message = Steinberg::owned(allocateMessage());
    if (!message || !fillCcMapMessage(*message, rows, count))
        return kResultFalse;
    return sendMessage(message);
}

} // namespace kiv
