// The declaration table: titles, kinds, bounds and defaults of the product's parameters.
#include "product/cc_lissor_params.h"

namespace qeb::cc_lissor
{

using kiv::ParamDelivery;
using kiv::ParamKind;
using kiv::ParamSpec;

namespace
{
constexpr char16_t kNoUnits[] = u"";
constexpr char16_t kTargetCcTitle[] = u"Target CC";
constexpr char16_t kRampTitle[] = u"Ramping time (quarters)";
constexpr char16_t kFastWindowTitle[] = u"Fast window (sec)";
constexpr char16_t kInstantWindowTitle[] = u"Instant window (CC value)";

// Counts UTF-16 code units up to the terminator, which is left out: "Target CC" gives 9. The text
// must be non-null and terminated, since the loop has no other end.
constexpr uint64_t lengthOf(const char16_t* text)
{
    uint64_t n = 0;
    while (text[n] != u'\0')
        ++n;
    return n;
}
} // namespace

// The default of 11 also stands as the initial targetCc in the processor's header; the processor's
// constructor sets it again from here.
const ParamSpec kTargetCcSpec{
    kTargetCcId, kTargetCcTitle, lengthOf(kTargetCcTitle),   kNoUnits, 0, ParamKind::CcNumber, 0.0, 127.0,
    1.0,         11.0,           ParamDelivery::SampleReset, 0};
// The processor spreads this many quarters over the distance to cover. At 44100 Hz and 120 beats
// per minute, the default 4 lasts 88200 samples, so a distance of 10 steps every 8820.
const ParamSpec kRampSpec{
    kRampId, kRampTitle, lengthOf(kRampTitle),  kNoUnits, 0, ParamKind::Stepped, 1.0, 16.0,
    1.0,     4.0,        ParamDelivery::Sample, 0};
// The processor keeps this value as a double, so half seconds survive; the other three are cut to
// integers. The default 5.0 gives 220500 samples at 44100 Hz.
const ParamSpec kFastWindowSpec{kFastWindowId,
                                kFastWindowTitle,
                                lengthOf(kFastWindowTitle),
                                kNoUnits,
                                0,
                                ParamKind::Stepped,
                                0.5,
                                10.0,
                                0.5,
                                5.0,
                                ParamDelivery::Sample,
                                0};
// Inside the fast window, a distance up to this value jumps at once and a larger one is ramped:
// with 20, a distance of 20 jumps and 21 ramps. At 0, every actual change in that window is
// ramped.
const ParamSpec kInstantWindowSpec{kInstantWindowId,
                                   kInstantWindowTitle,
                                   lengthOf(kInstantWindowTitle),
                                   kNoUnits,
                                   0,
                                   ParamKind::Stepped,
                                   0.0,
                                   127.0,
                                   1.0,
                                   20.0,
                                   ParamDelivery::Sample,
                                   0};

// Copies the four declarations, so it stays below them: objects initialised at run time within one
// source file are set up in order of definition. More entries than kParamCount do not compile.
const ParamSpec kParamTable[kParamCount] = {kTargetCcSpec, kRampSpec, kFastWindowSpec, kInstantWindowSpec};

} // namespace qeb::cc_lissor
