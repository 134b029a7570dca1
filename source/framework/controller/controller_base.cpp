// The controller base: the VST 3 calls it answers, each handed to the piece that does the work.
#include "framework/controller/controller_base.h"

#include "framework/controller/cc_map_message.h"
#include "framework/controller/parameter_registration.h"
#include "framework/controller/ui_state_chunk.h"
#include "framework/entry_guard.h"
#include "framework/midi_scheme.h"
#include "framework/state_chunk.h"
#include "framework/text_message_guard.h"
#include "framework/unit_range.h"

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

// A selector title's length, up to what a parameter title holds.
size_t boundedLength(const char16_t* text)
{
    // One place is kept for the terminator, and the limit is tested before the character is read,
    // so a longer text is cut without reading further.
    size_t n = 0;
    while (n < kTitleCapacity - 1 && text[n] != u'\0')
        ++n;
    return n;
}

} // namespace

tresult PLUGIN_API ControllerBase::initialize(Steinberg::FUnknown* context)
{
    // The SDK part must stand before any parameter is added, and its own failure code goes back to
    // the host unchanged.
    const tresult sdk = EditControllerEx1::initialize(context);
    if (sdk != kResultOk)
        return sdk;
    return guardEntry(
        [&]() -> tresult
        {
            // One vector for every parameter, so the pass-through registration does not regrow it.
            if (thruParametersEnabled())
                parameters.init(kThruParamCount + 64);
            // The derived class's parameters are registered before the pass-through ones, so they
            // take the lower indices in the host's list. A failure here ends the initialisation
            // before any pass-through parameter is added.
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
    // The map goes out only after the SDK has stored the peer, since sendCcMap() sends through
    // that connection. publishCcMap() is not used, so connecting does not make the host re-read
    // its controller assignments.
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
            // The SDK's notify() unpacks text messages itself, so an unreadable one has to be
            // turned away before it gets there.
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
            // One entry per parameter plus 1024 spare: 100 parameters give room for 1124 entries.
            // The max() keeps a negative count from becoming a huge size in the cast.
            const size_t capacity = static_cast<size_t>(std::max(getParameterCount(), 0)) + 1024;
            std::vector<StateEntry> entries(capacity);
            const StateReadResult read = readState(state, entries.data(), capacity);
            // Values are applied only after the whole read has succeeded, so a failed one leaves
            // the parameters as they were.
            if (!read.ok)
                return kResultFalse;
            // The processor ignores values outside 0..1; skipping them keeps both halves alike. Through the
            // virtual setParamNormalized, so that catch-slot selectors follow.
            for (size_t i = 0; i < read.count; ++i)
                if (inUnitRange(entries[i].value))
                    setParamNormalized(entries[i].id, entries[i].value);
            // The results of the single calls are not looked at, so an id this controller does not
            // have does not fail the whole state.
            return kResultOk;
        });
}

tresult PLUGIN_API ControllerBase::getState(Steinberg::IBStream* state)
{
    if (state == nullptr)
        return kInvalidArgument;
    // Only the UI scale is written here; parameter values reach the controller through
    // setComponentState().
    return guardEntry([&]() -> tresult { return writeUiState(*state, uiScale_); });
}

tresult PLUGIN_API ControllerBase::setState(Steinberg::IBStream* state)
{
    if (state == nullptr)
        return kInvalidArgument;
    return guardEntry(
        [&]() -> tresult
        {
            // Read into a local first, so that a failed read leaves the current scale alone. A
            // stored scale passes through snapUiScale() before it is used.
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
            // The SDK stores the value first and refuses unknown ids, so the selector step below
            // runs only for parameters that exist.
            const tresult sdk = EditControllerEx1::setParamNormalized(id, value);
            if (sdk != kResultOk)
                return sdk;
            // Ordinary parameters, and selector moves that stay on the same CC number, answer
            // false and publish nothing. On CC 64, a move from 0.504 to 0.505 gives about 64.0 and
            // 64.1, both 64. If the host sets a selector again while it re-reads the mapping, the
            // publisher makes another pass instead of nesting.
            if (slots_.followSelector(id, value))
                publishCcMap();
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
            // The lookup fills a local, so the host's id is written only on success.
            ParamID found = 0;
            const tresult result = midiControllerAssignment(busIndex, channel, controller, found);
            if (result == kResultOk)
                id = found;
            return result;
        });
}

// Meant to be overridden: the base has no parameters of its own. It runs inside initialize()'s
// guard, after the SDK part.
tresult ControllerBase::defineParameters()
{
    return kResultOk;
}

// Asked at registration and again at each controller lookup, so an override must keep to one
// answer. Otherwise the host could be pointed at pass-through parameters that were never
// registered.
bool ControllerBase::thruParametersEnabled() const
{
    return true;
}

tresult ControllerBase::midiControllerAssignment(int32 busIndex, int16 channel, int16 controller, ParamID& id)
{
    // A negative channel, taken as unsigned, is above 15 as well.
    if (busIndex != 0 || static_cast<uint16_t>(channel) > 15 || controller < 0)
        return kResultFalse;
    // Catch slots come before pass-through, so a caught controller reaches the processor through
    // its slot. With slot 2 catching CC 7, CC 7 on channel 3 gives catchParamId(2, 3), while an
    // uncaught CC 8 gives thruParamId(8, 3).
    const int32_t slot = slots_.slotOfSource(controller);
    if (slot >= 0)
    {
        id = catchParamId(slot, channel);
        return kResultOk;
    }
    // Without pass-through there is no parameter to fall back on, and kSourceCount bounds the
    // sources that have one.
    if (!thruParametersEnabled() || controller >= kSourceCount)
        return kResultFalse;
    id = thruParamId(controller, channel);
    return kResultOk;
}

tresult ControllerBase::addDeclaredParameters(const ParamSpec* specs, size_t count)
{
    // Tested before the pointer, so an empty list may be null.
    if (count == 0)
        return kResultOk;
    if (specs == nullptr)
        return kInvalidArgument;
    for (size_t i = 0; i < count; ++i)
    {
        const ParamSpec& declaration = specs[i];
        // Declarations are checked one at a time as they are registered, so those ahead of a bad
        // one are already in the container when this returns.
        if (!isValid(declaration) || !isProductParamId(declaration.id))
            return kInvalidArgument;
        // Without pass-through, a controller-number declaration is how its controller reaches the processor.
        if (declaration.kind == ParamKind::CcNumber && !thruParametersEnabled())
        {
            // The default is taken as a plain CC number here, not as a 0..1 value: 74.0 becomes CC
            // 74, and addWithSelector() registers the selector at 74 / 127.
            const tresult assigned = slots_.addWithSelector(
                parameters, declaration.catchSlot, static_cast<int32_t>(declaration.defaultValue),
                declaration.id, declaration.title, declaration.titleLength);
            if (assigned != kResultOk)
                return assigned;
            continue;
        }
        // With pass-through on, controller-number declarations come here too and take no catch
        // slot.
        if (registerDeclaredParameter(parameters, declaration) != kResultOk)
            return kInternalError;
    }
    return kResultOk;
}

tresult ControllerBase::addThruParameters()
{
    return registerThruParameters(parameters);
}

tresult ControllerBase::addCatchSlot(uint16 slot, uint16 source)
{
    // The unsigned arguments widen to int32_t, so none arrives negative; the upper limits are
    // checked by add().
    return slots_.add(parameters, slot, source);
}

tresult ControllerBase::addCatchSlotWithSelector(uint16 slot, uint16 ccNumber, int32 selectorId,
                                                 const char16_t* selectorTitle)
{
    // -1 already means "no selector", and a selector in the hidden ranges would be misread by the processor.
    if (selectorTitle == nullptr || selectorId < 0 || !isProductParamId(static_cast<ParamID>(selectorId)))
        return kInvalidArgument;
    return slots_.addWithSelector(parameters, slot, ccNumber, static_cast<ParamID>(selectorId), selectorTitle,
                                  boundedLength(selectorTitle));
}

int32_t ControllerBase::catchSlotSource(uint16 slot) const
{
    return slots_.source(slot);
}

bool ControllerBase::setCatchSlotSource(uint16 slot, uint16 source)
{
    // Changes the slot's source only. The selector parameter keeps its value, and neither
    // processor nor host hears of the change until publishCcMap() is called.
    return slots_.repoint(slot, source);
}

size_t ControllerBase::buildMapRows(uint64_t* out, size_t capacity) const
{
    return slots_.buildRowNumbers(out, capacity);
}

void ControllerBase::publishCcMap()
{
    // Sends the map and then asks the host to re-read the assignments, which come from the same
    // slots, so both sides follow the change.
    publisher_.publish(slots_, *this);
}

bool ControllerBase::sendCcMap()
{
    // False also covers the case where no slot is assigned and nothing was sent, so it does not by
    // itself mean that the peer refused the map.
    return sendCcMapMessage(slots_, *this) == kResultOk;
}

} // namespace kiv
