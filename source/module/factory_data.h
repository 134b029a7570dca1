// FactoryData: what CC Lissor's class factory publishes, and the functions that create its two classes.
#pragma once

#include "vst3/plugin_factory.h"

namespace qeb::cc_lissor
{

struct FactoryData
{
    static constexpr Steinberg::int32 kClassCount = 2;
    static const Steinberg::PluginFactoryInfo kFactoryInfo;
    static const Steinberg::PluginFactoryClass kClasses[kClassCount];

    // Each answers a new object with one reference, or null when it could not be made.
    static Steinberg::FUnknown* createProcessor(void* context);
    static Steinberg::FUnknown* createController(void* context);
};

} // namespace qeb::cc_lissor
