// How the processor base hands parameter changes to whoever stores them and tells the product.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

namespace kiv
{

class IParamDispatcher
{
public:
    virtual ~IParamDispatcher() = default;
    virtual void onParamChange(Steinberg::Vst::ParamID id, double value, Steinberg::int32 sampleOffset) = 0;
    virtual void onParamChangeReset(Steinberg::Vst::ParamID id, double value,
                                    Steinberg::int32 sampleOffset) = 0;
    virtual void onTrigger(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset) = 0;
    virtual void onBlockParamChange(Steinberg::Vst::ParamID id, double value) = 0;
};

} // namespace kiv
