// The declaration table: titles, kinds, bounds and defaults of the product's parameters.
#include "product/cc_lissor_params.h"

namespace qeb::cc_lissor
{

using kiv::ParamDelivery;
using kiv::ParamKind;
using kiv::ParamSpec;

namespace
{
// Holds the constant descriptions of the parameters, each a named spec and then a copy in one
// table. The processor reads its starting values from the named specs and converts normalised
// values with them, while registration walks the table. A changed bound or default therefore
// reaches both, as long as it is made in the spec.
constexpr char16_t kNoUnits[] = u"";
constexpr char16_t kTargetCcTitle[] = u"Target CC";
constexpr char16_t kRampTitle[] = u"Ramping time (quarters)";
constexpr char16_t kFastWindowTitle[] = u"Fast window (sec)";
constexpr char16_t kInstantWindowTitle[] = u"Instant window (CC value)";

// Counts UTF-16 code units up to the terminator, which must exist; "Target CC" gives 9. A
// character outside the basic plane would count as two.
constexpr uint64_t lengthOf(const char16_t* text)
{
    uint64_t n = 0;
    while (text[n] != u'\0')
        ++n;
    return n;
}
} // namespace

// The range covers every MIDI controller number. The processor compares incoming controller events
// with the integer part of this value.
const ParamSpec kTargetCcSpec{.id = kTargetCcId,
                              .title = kTargetCcTitle,
                              .titleLength = lengthOf(kTargetCcTitle),
                              .units = kNoUnits,
                              .unitsLength = 0,
                              .kind = ParamKind::CcNumber,
                              .minValue = 0.0,
                              .maxValue = 127.0,
                              .stepSize = 1.0,
                              .defaultValue = 11.0,
                              .delivery = ParamDelivery::SampleReset,
                              .catchSlot = 0};
// The length of a slow ramp, spread evenly over the steps of the change. At 44100 Hz and 120 BPM a
// quarter is 22050 samples, so the default 4 gives 88200, and a change of 10 moves one step every
// 8820 samples.
const ParamSpec kRampSpec{.id = kRampId,
                          .title = kRampTitle,
                          .titleLength = lengthOf(kRampTitle),
                          .units = kNoUnits,
                          .unitsLength = 0,
                          .kind = ParamKind::Stepped,
                          .minValue = 1.0,
                          .maxValue = 16.0,
                          .stepSize = 1.0,
                          .defaultValue = 4.0,
                          .delivery = ParamDelivery::Sample,
                          .catchSlot = 0};
// The processor turns this into samples: 5.0 seconds at 44100 Hz is 220500. A new value arriving
// within that many samples of the last change skips the slow ramp.
const ParamSpec kFastWindowSpec{.id = kFastWindowId,
                                .title = kFastWindowTitle,
                                .titleLength = lengthOf(kFastWindowTitle),
                                .units = kNoUnits,
                                .unitsLength = 0,
                                .kind = ParamKind::Stepped,
                                .minValue = 0.5,
                                .maxValue = 10.0,
                                .stepSize = 0.5,
                                .defaultValue = 5.0,
                                .delivery = ParamDelivery::Sample,
                                .catchSlot = 0};
// Inside the fast window, a change of at most this distance is sent at once; with 20, a move from
// 40 to 60 jumps, and one to 61 climbs one step per millisecond.
const ParamSpec kInstantWindowSpec{.id = kInstantWindowId,
                                   .title = kInstantWindowTitle,
                                   .titleLength = lengthOf(kInstantWindowTitle),
                                   .units = kNoUnits,
                                   .unitsLength = 0,
                                   .kind = ParamKind::Stepped,
                                   .minValue = 0.0,
                                   .maxValue = 127.0,
                                   .stepSize = 1.0,
                                   .defaultValue = 20.0,
                                   .delivery = ParamDelivery::Sample,
                                   .catchSlot = 0};

// Keep this below the specs it copies, since objects in one source file are initialised in the
// order they are defined.
const ParamSpec kParamTable[kParamCount] = {kTargetCcSpec, kRampSpec, kFastWindowSpec, kInstantWindowSpec};

} // namespace qeb::cc_lissor
