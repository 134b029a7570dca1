// Buses, lifecycle, registry, state chunk and controller-map messages of kiv::PluginBaseCommon.
#include "framework/processor/plugin_base_common.h"

#include "framework/entry_guard.h"
#include "framework/midi_scheme.h"
#include "framework/processor/thread_yield.h"
#include "framework/state_chunk.h"
#include "framework/text_message_guard.h"
#include "framework/unit_range.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cstring>

namespace kiv
{

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{

// Between attempts to install a controller map: the audio thread holds the map only while it copies
// at most 1 KB, so yielding is enough unless it was preempted mid-copy; the later attempts therefore
// sleep for growing spells (50 us up to 3.2 ms, about 6.4 ms in all) so that a map is not lost to a
// descheduled audio thread.
void waitBeforeAttempt(int32_t failedAttempts)
{
    // The caller passes 0 to 14. Values 0 to 7 yield; 8 sleeps 50 << 0 = 50 us, 9 sleeps 100 us,
    // and 14 sleeps 50 << 6 = 3200 us. More attempts would keep doubling the longest sleep.
    constexpr int32_t kYieldingAttempts = 8;
    if (failedAttempts < kYieldingAttempts)
    {
        yieldThread();
        return;
    }
    sleepAtLeast(50 << (failedAttempts - kYieldingAttempts));
}

bool sameId(FIDString a, const char* b)
{
    // strcmp must not be given a null pointer, so a message without an identifier counts as no
    // match.
    return a != nullptr && std::strcmp(a, b) == 0;
}

} // namespace

PluginBaseCommon::PluginBaseCommon() = default;

tresult PLUGIN_API PluginBaseCommon::initialize(FUnknown* context)
{
    return guardEntry(
        [&]() -> tresult
        {
            // The SDK refuses a second initialize only when a host context is stored; the buses must not
            // be added twice either way.
            if (getBusCount(kAudio, kInput) > 0)
                return kResultFalse;
            // The base class goes first. If it refuses, no bus has been added, so the bus check
            // above still lets a later call through.
            const tresult result = AudioEffect::initialize(context);
            if (result != kResultOk)
                return result;
            addAudioInput(STR16("Stereo In"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
            addAudioOutput(STR16("Stereo Out"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive);
            addEventInput(STR16("MIDI In"), 16, kMain, BusInfo::kDefaultActive);
            addEventOutput(STR16("MIDI Out"), 16, kMain, BusInfo::kDefaultActive);
            // The flags are OR-ed in so that requirements already set are kept.
            processContextRequirements |= IProcessContextRequirements::kNeedTempo |
                                          IProcessContextRequirements::kNeedTimeSignature |
                                          IProcessContextRequirements::kNeedTransportState;
            return kResultOk;
        });
}

tresult PLUGIN_API PluginBaseCommon::setActive(TBool state)
{
    // Only activation lifts the fault; deactivation leaves it set. PluginBase::setActive calls
    // this before it resets the product, and until the flag is cleared process passes audio
    // through without calling the product.
    if (state)
        faulted = false;
    return kResultOk;
}

tresult PLUGIN_API PluginBaseCommon::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                        SpeakerArrangement* outputs, int32 numOuts)
{
    return guardEntry(
        [&]() -> tresult
        {
            // The counts and pointers are tested before the first elements are read. Only one
            // stereo input with one stereo output gets past this, matching the buses added in
            // initialize.
            if (numIns != 1 || numOuts != 1 || inputs == nullptr || outputs == nullptr ||
                inputs[0] != SpeakerArr::kStereo || outputs[0] != SpeakerArr::kStereo)
                return kResultFalse;
            return AudioEffect::setBusArrangements(inputs, numIns, outputs, numOuts);
        });
}

tresult PLUGIN_API PluginBaseCommon::canProcessSampleSize(int32 symbolicSampleSize)
{
    // PluginBase::process runs the product only for 32-bit blocks, so the two must change
    // together.
    return symbolicSampleSize == kSample32 ? kResultOk : kResultFalse;
}

tresult PLUGIN_API PluginBaseCommon::setupProcessing(ProcessSetup& setup)
{
    return guardEntry([&]() -> tresult { return AudioEffect::setupProcessing(setup); });
}

bool PluginBaseCommon::registerParams(const ParamSpec* specs, size_t count)
{
    return registry.addTable(specs, count);
}

bool PluginBaseCommon::registerParam(ParamID id, ParamDelivery delivery, double normalizedDefault)
{
    return registry.add(id, delivery, normalizedDefault);
}

void PluginBaseCommon::storeValue(ParamID id, double value)
{
    // An identifier that is not registered is ignored here, though PluginBase still passes the
    // change on to the product.
    const int32_t index = registry.indexOf(id);
    if (index >= 0)
        registry.setValue(index, value);
}

void PluginBaseCommon::redeliverStoredValues(IParamDispatcher& dispatcher)
{
    // PluginBase::runBlock calls this on the audio thread before it reads the block's inputs, so
    // the product hears of the loaded state before it processes that block.
    for (int32_t i = 0; i < registry.count(); ++i)
    {
        const ParamEntry& entry = registry.entry(i);
        const double value = registry.value(i);
        switch (entry.delivery)
        {
        case ParamDelivery::Sample:
            // A loaded value belongs to no particular sample, so it is delivered at offset 0, the
            // start of the block.
            dispatcher.onParamChange(entry.id, value, 0);
            break;
        case ParamDelivery::Block:
            dispatcher.onBlockParamChange(entry.id, value);
            break;
        case ParamDelivery::SampleReset:
            dispatcher.onParamChangeReset(entry.id, value, 0);
            break;
        // A trigger is a momentary event, not a state, so loading a state must not fire it.
        case ParamDelivery::Trigger:
            break;
        }
    }
}

tresult PLUGIN_API PluginBaseCommon::getState(IBStream* stream)
{
    return guardEntry(
        [&]() -> tresult
        {
            // The registry refuses entries beyond this same capacity, so its count always fits the
            // array.
            StateEntry entries[ParamRegistry::kCapacity];
            const int32_t count = registry.count();
            for (int32_t i = 0; i < count; ++i)
                entries[i] = StateEntry{registry.entry(i).id, registry.value(i)};
            return writeState(stream, kStateVersion, entries, static_cast<size_t>(count));
        });
}

tresult PLUGIN_API PluginBaseCommon::setState(IBStream* stream)
{
    return guardEntry(
        [&]() -> tresult
        {
            // At 128 records this is twice the registry's capacity, which leaves room for stored
            // identifiers that are not registered here.
            StateEntry entries[kStateReadCapacity];
            const StateReadResult read = readState(stream, entries, kStateReadCapacity);
            if (!read.ok)
                return kResultFalse;
            bool stored = false;
            for (size_t k = 0; k < read.count; ++k)
            {
                const int32_t index = registry.indexOf(entries[k].id);
                const double v = entries[k].value;
                // An unknown identifier or an out-of-range value skips just that record, and the
                // rest still load. Registered parameters that get no usable record keep their
                // current value, and when an identifier appears twice the later record wins.
                if (index < 0 || !inUnitRange(v))
                    continue;
                registry.setValue(index, v);
                stored = true;
            }
            // The values are written with relaxed order, so this release store, paired with the
            // acquire exchange in runBlock, is what makes them visible to the audio thread once it
            // sees the flag. Setting the flag before the loop could redeliver old values. With
            // nothing stored, no redelivery is requested.
            if (stored)
                stateDirty.store(true, std::memory_order_release);
            return kResultOk;
        });
}

tresult PLUGIN_API PluginBaseCommon::notify(IMessage* message)
{
    return guardEntry(
        [&]() -> tresult
        {
            // A null message is handed on before anything below dereferences it.
            if (message == nullptr)
                return AudioEffect::notify(message);
            const FIDString messageId = message->getMessageID();
            if (!sameId(messageId, kCcMapMessageId))
            {
                // Messages other than the controller map go to the SDK, except those this test
                // picks out, which are refused first.
                if (isUnreadableTextMessage(message))
                    return kResultFalse;
                return AudioEffect::notify(message);
            }
            IAttributeList* attributes = message->getAttributes();
            if (attributes == nullptr)
                return kResultFalse;
            const void* data = nullptr;
            uint32 size = 0;
            if (attributes->getBinary(kCcMapRowsAttribute, data, size) != kResultOk || data == nullptr)
                return kResultFalse;
            CcMapRow rows[kMaxMapRows] = {};
            // The division drops a trailing partial row, so two and a half rows' worth of bytes
            // gives 2, and rows beyond kMaxMapRows are cut off. Fewer bytes than one row give a
            // count of 0, which still goes on to the install.
            const size_t count = std::min<size_t>(size / kMapRowBytes, kMaxMapRows);
            const auto* bytes = static_cast<const uint8_t*>(data);
            // Decoding is finished before the first attempt, so a retry repeats only the install.
            for (size_t i = 0; i < count; ++i)
                rows[i] = decodeMapRow(bytes + i * kMapRowBytes);
            for (int32_t attempt = 0; attempt < kMapInstallAttempts; ++attempt)
            {
                // The first attempt runs at once and each later one waits first, so 16 attempts
                // have 15 waits between them, and the last failure returns without another.
                if (attempt > 0)
                    waitBeforeAttempt(attempt - 1);
                if (blockState.tryInstallMap(rows, count))
                    return kResultOk;
            }
            return kResultFalse;
        });
}

} // namespace kiv
