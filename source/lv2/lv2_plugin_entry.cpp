// lv2_descriptor: the plug-in's LV2 entry, each callback guarded so that no exception reaches the host.
#include "lv2/lv2_plugin.h"
#include "lv2/lv2_ports.h"

#include "lv2/core/lv2.h"
#include "lv2/state/state.h"

#include <cstring>
#include <new>

namespace qeb::cc_lissor::lv2
{

namespace
{
// Hands the host one descriptor whose callbacks cast the opaque handle back to the Lv2Plugin that
// instantiate made and forward to it. Exceptions from construction, activation and the state calls
// end here, as a null handle, nothing at all or an error status. The state and counters interfaces
// are not in the descriptor itself; a host reaches them by URI through extensionData.
Lv2Plugin* self(LV2_Handle instance)
{
    return static_cast<Lv2Plugin*>(instance);
}

LV2_Handle instantiate(const LV2_Descriptor* /*descriptor*/, double rate, const char* /*bundle*/,
                       const LV2_Feature* const* features)
{
    try
    {
        return new Lv2Plugin(rate, features);
    }
    catch (...)
    {
        return nullptr; // the host hears of the failure as no instance; the reason went to its log
    }
}

void connectPort(LV2_Handle instance, uint32_t port, void* data)
{
    self(instance)->connect(port, data);
}

void activate(LV2_Handle instance)
{
    try
    {
        self(instance)->activate();
    }
    catch (...)
    {
    }
}

void run(LV2_Handle instance, uint32_t frames)
{
    // Needs no try block, because Lv2Plugin::run is noexcept, as are connect and deactivate.
    self(instance)->run(frames);
}

void deactivate(LV2_Handle instance)
{
    self(instance)->deactivate();
}

void cleanup(LV2_Handle instance)
{
    // Pairs with the new in instantiate.
    delete self(instance);
}

LV2_State_Status save(LV2_Handle instance, LV2_State_Store_Function store, LV2_State_Handle handle,
                      uint32_t /*flags*/, const LV2_Feature* const* /*features*/)
{
    // A null function is refused before the instance is touched; restore does the same.
    if (store == nullptr)
        return LV2_STATE_ERR_UNKNOWN;
    try
    {
        return self(instance)->save(store, handle);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status restore(LV2_Handle instance, LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                         uint32_t /*flags*/, const LV2_Feature* const* /*features*/)
{
    if (retrieve == nullptr)
        return LV2_STATE_ERR_UNKNOWN;
    try
    {
        return self(instance)->restore(retrieve, handle);
    }
    catch (...)
    {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

const Counters* countersOf(LV2_Handle instance)
{
    // Points at the instance's own tally, not a copy, so it is valid only until cleanup.
    return &self(instance)->counters();
}

const LV2_State_Interface kState = {save, restore};
const CountersInterface kCounters = {countersOf};

const void* extensionData(const char* uri)
{
    if (uri == nullptr)
        return nullptr;
    if (std::strcmp(uri, LV2_STATE__interface) == 0)
        return &kState;
    if (std::strcmp(uri, kCountersUri) == 0)
        return &kCounters;
    return nullptr;
}

const LV2_Descriptor kDescriptor = {kPluginUri, instantiate, connectPort, activate,
                                    run,        deactivate,  cleanup,     extensionData};
} // namespace

} // namespace qeb::cc_lissor::lv2

extern "C" __attribute__((visibility("default"))) const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    // Hosts ask for index 0, 1 and so on until they get null, so index 1 ends the list.
    return index == 0 ? &qeb::cc_lissor::lv2::kDescriptor : nullptr;
}
