// Parameter declarations: one constant record per product parameter, read by processor, controller and
// editor.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <cstddef>
#include <cstdint>

namespace kiv
{

enum class ParamKind : uint8_t
{
    Continuous = 0,
    Stepped = 1,
    Toggle = 2,
    CcNumber = 3,
};

// How the processor base hands a parameter's changes to the product.
enum class ParamDelivery : uint8_t
{
    Sample = 0,      // every point at its sample offset, between the events
    Block = 1,       // the block's last point, once, before the product runs
    SampleReset = 2, // as Sample, then the product is reset
    Trigger = 3,     // only rises from at most 0.5 to above 0.5, without a value
};

struct ParamSpec
{
    Steinberg::Vst::ParamID id;
    const char16_t* title;
    uint64_t titleLength;  // UTF-16 units, 1..127; title[titleLength] is NUL
    const char16_t* units; // never null; empty text for none
    uint64_t unitsLength;
    ParamKind kind;
    double minValue;
    double maxValue;
    double stepSize;
    double defaultValue; // plain units
    ParamDelivery delivery;
    uint16_t catchSlot; // CcNumber only: the slot that catches it when pass-through is off
};

bool isValid(const ParamSpec& declaration);
int32_t stepCount(const ParamSpec& declaration);
double normalizedDefault(const ParamSpec& declaration);
double plainValue(const ParamSpec& declaration, double normalized);

// Integer part of (x + 0.5); the declarations only round non-negative values.
double roundHalfUp(double x);

} // namespace kiv
