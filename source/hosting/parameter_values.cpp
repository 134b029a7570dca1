// Parameter values to both halves through the controller and a parameter flush of the processor.
#include "hosting/parameter_values.h"

#include "hosting/process_block.h"

#include <stdexcept>
#include <string>

namespace kiv::host
{

// Collects parameter values in a list, one for each parameter, and hands them to an active
// plug-in: applyValues sets the controller value by value, gathers the same values in one block
// and sends it to the processor in a single process call.
void setValue(std::vector<ParameterValue>& values, const ParameterValue& value)
{
    // A replaced value moves to the end: setting A again in {A, B} leaves {B, A}.
    std::erase_if(values, [&](const ParameterValue& v) { return v.first == value.first; });
    values.push_back(value);
}

void applyValues(PluginInstance& plugin, std::span<const ParameterValue> values)
{
    ProcessBlock flush(1);
    flush.prepare(0);
    for (const auto& [id, value] : values)
    {
        flush.inputParameterChanges().addPoint(id, 0, value);
        if (plugin.controller())
            plugin.controller()->setParamNormalized(id, value);
    }
    const Steinberg::tresult result = plugin.process(flush);
    if (result != Steinberg::kResultOk)
        throw std::runtime_error("the processor refused the parameter values (process answered " +
                                 std::to_string(result) + ")");
}

} // namespace kiv::host
