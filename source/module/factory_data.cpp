// FactoryData: the factory information, the class table of processor and controller, and their creation.
#include "module/factory_data.h"

#include "module/version.h"

#include "product/cc_lissor_controller.h"
#include "product/cc_lissor_identity.h"
#include "product/cc_lissor_ids.h"
#include "product/cc_lissor_processor.h"

#include "framework/entry_guard.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace qeb::cc_lissor
{

namespace
{
// Describes the processor and the controller as constant data for the class factory, and supplies
// the functions that make them. Each row of the table ties a class identifier to its creation
// function, which runs when a host asks for that class.
constexpr const char* kVersion = QEB_CC_LISSOR_VERSION_STRING;
constexpr const char* kSdkVersion = "VST 3.8.1";
} // namespace

const Steinberg::PluginFactoryInfo FactoryData::kFactoryInfo = {QEB_CC_LISSOR_VENDOR, "", "",
                                                                Steinberg::PFactoryInfo::kUnicode};

// The number of rows must match kClassCount. kDistributable declares that processor and controller
// may run apart from each other, so the two must not share memory or pointers directly.
const Steinberg::PluginFactoryClass FactoryData::kClasses[kClassCount] = {
    {&kProcessorUid, Steinberg::PClassInfo::kManyInstances, kVstAudioEffectClass,
     QEB_CC_LISSOR_VENDOR " " QEB_CC_LISSOR_NAME, Steinberg::Vst::kDistributable, QEB_CC_LISSOR_CATEGORY, "",
     kVersion, kSdkVersion, &FactoryData::createProcessor, nullptr},
    {&kControllerUid, Steinberg::PClassInfo::kManyInstances, kVstComponentControllerClass,
     QEB_CC_LISSOR_VENDOR " " QEB_CC_LISSOR_NAME " Controller", 0, "", "", kVersion, kSdkVersion,
     &FactoryData::createController, nullptr},
};

// Out of memory, or anything else a constructor threw: the factory reports no object.
Steinberg::FUnknown* FactoryData::createProcessor(void* /*context*/)
{
    // The cast chooses one path to FUnknown: a class with several VST interfaces inherits it
    // several times, and a direct conversion would be ambiguous. The controller does the same
    // through IEditController.
    return kiv::createOrNull(
        []() -> Steinberg::FUnknown*
        { return static_cast<Steinberg::Vst::IAudioProcessor*>(new CcLissorProcessor()); });
}

Steinberg::FUnknown* FactoryData::createController(void* /*context*/)
{
    return kiv::createOrNull(
        []() -> Steinberg::FUnknown*
        { return static_cast<Steinberg::Vst::IEditController*>(new CcLissorController()); });
}

} // namespace qeb::cc_lissor
