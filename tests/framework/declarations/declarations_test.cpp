// One table per rule of a parameter declaration: which records are valid, and the numbers every reader
// derives.
#include "framework/param_spec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{

using kiv::ParamDelivery;
using kiv::ParamKind;
using kiv::ParamSpec;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record holds only a pointer to its title, so the text is static and outlives every record made
// from it.
const std::u16string& longTitle()
{
    // 128 units and a NUL; a record may announce any prefix length of it.
    static const std::u16string text(128, u'x');
    return text;
}

constexpr char16_t kTitle[] = u"Fast window (sec)";
constexpr char16_t kNoUnits[] = u"";
constexpr char16_t kUnits[] = u"sec";

// The base of most cases: 0.5 to 10 by 0.5 is 9.5 / 0.5 = 19 steps, and the default 5 sits on step
// 9. The length 17 counts the title's units without the NUL.
ParamSpec stepped()
{
    return {102, kTitle, 17, kNoUnits, 0, ParamKind::Stepped, 0.5, 10.0, 0.5, 5.0, ParamDelivery::Sample, 0};
}
// A step size of 0 is valid for this kind, though a stepped record with it is refused.
ParamSpec continuous()
{
    return {200, kTitle, 17, kNoUnits, 0, ParamKind::Continuous, 0.0, 1.0, 0.0, 0.25, ParamDelivery::Sample,
            0};
}
// Minimum, maximum and step are all 0 here and the record is still valid: the kind itself fixes
// the values to 0 and 1.
ParamSpec toggle()
{
    return {201, kTitle, 17, kNoUnits, 0, ParamKind::Toggle, 0.0, 0.0, 0.0, 1.0, ParamDelivery::Block, 0};
}
// The range fields are 0 here too, since the kind implies 0 to 127. Slot 7 is the highest one
// accepted; the table below refuses 8.
ParamSpec ccNumber()
{
    return {
        100, kTitle, 17, kNoUnits, 0, ParamKind::CcNumber, 0.0, 0.0, 0.0, 11.0, ParamDelivery::SampleReset,
        7};
}

// Takes the record by value, so an edit changes a copy and the bases stay as they are. A case
// therefore shows only the fields in which it differs from a valid record.
template <class Edit> ParamSpec with(ParamSpec declaration, Edit edit)
{
    edit(declaration);
    return declaration;
}

struct ValidityCase
{
    const char* name;
    ParamSpec declaration;
    bool valid;
};

class DeclarationValidity : public testing::TestWithParam<ValidityCase>
{
};

// Runs once per row of the table below, so a broken rule is reported under the name of its row.
TEST_P(DeclarationValidity, IsJudgedByItsRules)
{
    EXPECT_EQ(kiv::isValid(GetParam().declaration), GetParam().valid);
}

// Rows come in pairs around a limit where a rule has one: 127 and 128 title units, a default on a
// bound and the next double beyond it, slots 7 and 8. A new rule needs a row on each side.
const ValidityCase kValidityCases[] = {
    {"SteppedAsDeclared", stepped(), true},
    {"ContinuousAsDeclared", continuous(), true},
    {"ToggleOne", toggle(), true},
    {"ToggleZero", with(toggle(), [](ParamSpec& s) { s.defaultValue = 0.0; }), true},
    {"CcNumberSlot7", ccNumber(), true},
    {"DefaultOnLowerBound", with(stepped(), [](ParamSpec& s) { s.defaultValue = 0.5; }), true},
    {"DefaultOnUpperBound", with(stepped(), [](ParamSpec& s) { s.defaultValue = 10.0; }), true},
    {"Title127Units",
     with(stepped(),
          [](ParamSpec& s)
          {
              // Static for the same reason as longTitle(): the record keeps the pointer after this
              // lambda has returned.
              static const std::u16string text(127, u'x');
              s.title = text.c_str();
              s.titleLength = 127;
          }),
     true},
    {"Title128Units",
     with(stepped(),
          [](ParamSpec& s)
          {
              // This title does end in a NUL at unit 128, so the length limit alone can refuse it.
              s.title = longTitle().c_str();
              s.titleLength = 128;
          }),
     false},
    {"TitleEmpty",
     with(stepped(),
          [](ParamSpec& s)
          {
              // An empty title is refused although empty units are fine, as the base records show.
              s.title = kNoUnits;
              s.titleLength = 0;
          }),
     false},
    {"TitleNotEndingAtItsLength", with(stepped(), [](ParamSpec& s) { s.titleLength = 16; }), false},
    {"TitleNull", with(stepped(), [](ParamSpec& s) { s.title = nullptr; }), false},
    {"UnitsWithLength",
     with(stepped(),
          [](ParamSpec& s)
          {
              s.units = kUnits;
              s.unitsLength = 3;
          }),
     true},
    {"UnitsNotEndingAtTheirLength",
     with(stepped(),
          [](ParamSpec& s)
          {
              // Unit 2 of "sec" is 'c', not the NUL, so the announced length does not match the
              // text.
              s.units = kUnits;
              s.unitsLength = 2;
          }),
     false},
    {"UnitsNull", with(stepped(), [](ParamSpec& s) { s.units = nullptr; }), false},
    {"SteppedStepZero", with(stepped(), [](ParamSpec& s) { s.stepSize = 0.0; }), false},
    {"SteppedStepNegative", with(stepped(), [](ParamSpec& s) { s.stepSize = -0.5; }), false},
    {"ContinuousEmptyRange", with(continuous(), [](ParamSpec& s) { s.maxValue = s.minValue; }), false},
    {"ContinuousReversedRange",
     with(continuous(),
          [](ParamSpec& s)
          {
              // The bounds are swapped, so the range is -1 wide; the row before it covers a width
              // of exactly 0.
              s.minValue = 1.0;
              s.maxValue = 0.0;
          }),
     false},
    {"DefaultJustAboveMax",
     with(stepped(), [](ParamSpec& s) { s.defaultValue = std::nextafter(10.0, 11.0); }), false},
    {"DefaultJustBelowMin", with(stepped(), [](ParamSpec& s) { s.defaultValue = std::nextafter(0.5, 0.0); }),
     false},
    {"ToggleHalf", with(toggle(), [](ParamSpec& s) { s.defaultValue = 0.5; }), false},
    {"CcNumberDefault127", with(ccNumber(), [](ParamSpec& s) { s.defaultValue = 127.0; }), true},
    {"CcNumberDefault127Point5", with(ccNumber(), [](ParamSpec& s) { s.defaultValue = 127.5; }), false},
    {"CcNumberDefaultNegative", with(ccNumber(), [](ParamSpec& s) { s.defaultValue = -1.0; }), false},
    {"CcNumberSlot8", with(ccNumber(), [](ParamSpec& s) { s.catchSlot = 8; }), false},
    {"NaNMinimum", with(continuous(), [](ParamSpec& s) { s.minValue = kNaN; }), false},
    {"NaNMaximum", with(stepped(), [](ParamSpec& s) { s.maxValue = kNaN; }), false},
    {"NaNStep", with(stepped(), [](ParamSpec& s) { s.stepSize = kNaN; }), false},
    {"NaNDefault", with(continuous(), [](ParamSpec& s) { s.defaultValue = kNaN; }), false},
    {"NaNCcDefault", with(ccNumber(), [](ParamSpec& s) { s.defaultValue = kNaN; }), false},
    {"UnknownKind", with(stepped(), [](ParamSpec& s) { s.kind = static_cast<ParamKind>(4); }), false},
};

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores. The other tables have no such limit because their names only go
// into a trace.
INSTANTIATE_TEST_SUITE_P(Declarations, DeclarationValidity, testing::ValuesIn(kValidityCases),
                         [](const testing::TestParamInfo<ValidityCase>& info) { return info.param.name; });

struct DerivedCase
{
    const char* name;
    ParamSpec declaration;
    int32_t steps;
    double normalizedDefault;
};

// Both numbers come from the same record. A continuous parameter has 0 steps, a toggle 1 and a CC
// number 127, whatever their range fields say.
TEST(DeclarationNumbers, StepCountAndNormalisedDefault)
{
    const DerivedCase cases[] = {
        {"stepped 0.5..10 by 0.5, default 5", stepped(), 19, 9.0 / 19.0},
        {"stepped, default on the lower bound", with(stepped(), [](ParamSpec& s) { s.defaultValue = 0.5; }),
         19, 0.0},
        {"stepped 1..16 by 1, default 4",
         with(stepped(),
              [](ParamSpec& s)
              {
                  // (16 - 1) / 1 = 15 steps, and 4 lies three steps above the minimum.
                  s.minValue = 1.0;
                  s.maxValue = 16.0;
                  s.stepSize = 1.0;
                  s.defaultValue = 4.0;
              }),
         15, 3.0 / 15.0},
        // A range that is not a whole number of steps rounds half up: 10 / 4 = 2.5 gives 3.
        {"stepped 0..10 by 4, default 5",
         with(stepped(),
              [](ParamSpec& s)
              {
                  // The maximum 10 and the default 5 stay from the base. The default is placed by
                  // its share of the range: 5 / 10 of 3 steps is 1.5, which rounds up to step 2
                  // and gives 2/3. Counting in step sizes, 5 / 4 = 1.25, would end on step 1
                  // instead.
                  s.minValue = 0.0;
                  s.stepSize = 4.0;
              }),
         3, 2.0 / 3.0},
        {"continuous, default 0.25", continuous(), 0, 0.25},
        {"toggle, default 1", toggle(), 1, 1.0},
        {"toggle, default 0", with(toggle(), [](ParamSpec& s) { s.defaultValue = 0.0; }), 1, 0.0},
        {"cc number, default 11", ccNumber(), 127, 11.0 / 127.0},
        // More steps than an int32 holds saturate instead of overflowing the conversion.
        {"stepped 0..1e10 by 1e-3, default 0",
         with(stepped(),
              [](ParamSpec& s)
              {
                  // 1e10 / 1e-3 is 1e13 steps, far above the 2147483647 an int32 can hold.
                  s.minValue = 0.0;
                  s.maxValue = 1e10;
                  s.stepSize = 1e-3;
                  s.defaultValue = 0.0;
              }),
         INT32_MAX, 0.0},
    };
    for (const DerivedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kiv::stepCount(c.declaration), c.steps);
        // The quotients may differ in the last bits, so this comparison allows a few units in the
        // last place; the step count must match exactly.
        EXPECT_DOUBLE_EQ(kiv::normalizedDefault(c.declaration), c.normalizedDefault);
    }
}

struct PlainCase
{
    const char* name;
    ParamSpec declaration;
    double normalized;
    double plain;
};

TEST(DeclarationNumbers, PlainValue)
{
    // The way back from a normalised value: clamp to 0 to 1 with NaN as 0, then go to the nearest
    // step. A toggle switches at exactly 0.5. A CC number at 0.5 is 63.5, which rounds up to 64,
    // and 74/127 must return the 74 it came from.
    const PlainCase cases[] = {
        {"stepped at 0", stepped(), 0.0, 0.5},
        {"stepped at 9/19", stepped(), 9.0 / 19.0, 5.0},
        {"stepped at 1", stepped(), 1.0, 10.0},
        {"stepped at 0.51: 0.5 + round(9.69) * 0.5", stepped(), 0.51, 5.5},
        {"stepped below 0 is clamped", stepped(), -1.0, 0.5},
        {"stepped above 1 is clamped", stepped(), 2.0, 10.0},
        {"stepped at NaN counts as 0", stepped(), kNaN, 0.5},
        {"continuous at 0.5", continuous(), 0.5, 0.5},
        {"toggle at 0.5", toggle(), 0.5, 1.0},
        {"toggle just below 0.5", toggle(), 0.499, 0.0},
        {"cc number at 0.5", ccNumber(), 0.5, 64.0},
        {"cc number at -3", ccNumber(), -3.0, 0.0},
        {"cc number at 74/127", ccNumber(), 74.0 / 127.0, 74.0},
        {"cc number at 1", ccNumber(), 1.0, 127.0},
    };
    for (const PlainCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(kiv::plainValue(c.declaration, c.normalized), c.plain);
    }
}

} // namespace
