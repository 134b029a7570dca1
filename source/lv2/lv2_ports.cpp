// The LV2 port table: the four product parameters as control ports, with their symbols and units.
#include "lv2/lv2_ports.h"

#include "product/cc_lissor_params.h"

#include <cmath>

namespace qeb::cc_lissor::lv2
{

namespace
{
const ControlPort kControlPorts[kControlPortCount] = {
    {&kTargetCcSpec, "target_cc", nullptr},
    {&kRampSpec, "ramping_time", nullptr},
    {&kFastWindowSpec, "fast_window", "http://lv2plug.in/ns/extensions/units#s"},
    {&kInstantWindowSpec, "instant_window", nullptr},
};
} // namespace

const ControlPort& controlPort(size_t i)
{
    return kControlPorts[i < kControlPortCount ? i : 0];
}

std::optional<uint32_t> portOfParameter(Steinberg::Vst::ParamID id)
{
    for (size_t i = 0; i < kControlPortCount; ++i)
        if (kControlPorts[i].param->id == id)
            return kFirstControlPort + static_cast<uint32_t>(i);
    return std::nullopt;
}

double normalizedOfPlain(const kiv::ParamSpec& param, double plain) noexcept
{
    if (!std::isfinite(plain))
        return kiv::normalizedDefault(param);
    const double value = std::fmin(param.maxValue, std::fmax(param.minValue, plain));
    // The same quotients as a host's conversion of a typed value, so that both reach the same number.
    switch (param.kind)
    {
    case kiv::ParamKind::CcNumber:
        return kiv::roundHalfUp(value) / 127.0;
    case kiv::ParamKind::Toggle:
        return value != 0 ? 1.0 : 0.0;
    case kiv::ParamKind::Stepped:
    {
        const int32_t n = kiv::stepCount(param);
        if (n > 0 && param.stepSize > 0)
            return std::round((value - param.minValue) / param.stepSize) / n;
        return 0.0;
    }
    case kiv::ParamKind::Continuous:
        break;
    }
    const double span = param.maxValue - param.minValue;
    return span > 0.0 ? (value - param.minValue) / span : 0.0;
}

} // namespace qeb::cc_lissor::lv2
