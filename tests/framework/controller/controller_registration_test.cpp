// Registration by initialize and addDeclaredParameters: order, refusals, and what stays after a failure.
#include "controller_rig.h"

#include "framework/midi_scheme.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace kiv::test
{
namespace
{

using Steinberg::kInternalError;
using Steinberg::kInvalidArgument;
using Steinberg::kResultFalse;
using Steinberg::kResultOk;
using Steinberg::Vst::ParameterInfo;

// Registers parameter tables on a controller, both through initialize, which runs the product's
// definition and then adds the pass-through parameters, and through direct calls to
// addDeclaredParameters. The order of registration is visible to the host as the parameter index,
// so the tests check positions as well as counts. A failure stops the registration where it stands
// and takes nothing back, which is why the failing cases expect a nonzero count in many places.
constexpr char16_t kNone[] = u"";

// A step size of zero makes an otherwise valid record one that registration refuses.
ParamSpec invalidSpec(Steinberg::Vst::ParamID id)
{
    ParamSpec declaration = steppedSpec(id);
    declaration.stepSize = 0.0;
    return declaration;
}

TEST(ControllerRegistration, ProductParametersComeFirstThenThePassThroughOnes)
{
    ControllerRig rig;
    rig.controller->define = [](TestController& c)
    {
        const ParamSpec specs[] = {steppedSpec(7), ccNumberSpec(8, 0, 11.0)};
        return c.addDeclaredParameters(specs, 2);
    };
    ASSERT_EQ(rig.initialize(), kResultOk);
    // The two product parameters take index 0 and 1, so pass-through parameter k is found at index
    // 2 + k.
    ASSERT_EQ(rig.controller->getParameterCount(), 2 + kThruParamCount);

    ParameterInfo info{};
    ASSERT_EQ(rig.controller->getParameterInfo(0, info), kResultOk);
    EXPECT_EQ(info.id, 7u);
    EXPECT_EQ(info.stepCount, 19);
    EXPECT_DOUBLE_EQ(info.defaultNormalizedValue, 9.0 / 19.0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(info.units)), u"s");
    ASSERT_EQ(rig.controller->getParameterInfo(1, info), kResultOk);
    EXPECT_EQ(info.id, 8u); // with pass-through on a CcNumber is a plain parameter
    EXPECT_EQ(info.stepCount, 127);
    // The declaration names slot 0, but the slot is left unassigned because pass-through already
    // carries every controller.
    EXPECT_EQ(rig.controller->catchSlotSource(0), kNoSource);
    // A sample instead of all 2080. As 97 is 6 * 16 + 1, each step moves six sources and one
    // channel further, so both parts of the identifier vary.
    for (int32_t k = 0; k < kThruParamCount; k += 97)
    {
        ASSERT_EQ(rig.controller->getParameterInfo(2 + k, info), kResultOk);
        EXPECT_EQ(info.id, kThruParamBase + static_cast<uint32_t>(k));
    }
    // One past the last index, and below it a negative one.
    EXPECT_EQ(rig.controller->getParameterInfo(2 + kThruParamCount, info), kInvalidArgument);
    EXPECT_EQ(rig.controller->getParameterInfo(-1, info), kInvalidArgument);
}

TEST(ControllerRegistration, WithoutPassThroughACcNumberBecomesACatchSlot)
{
    ControllerRig rig;
    rig.controller->thru = false;
    rig.controller->define = [](TestController& c)
    {
        const ParamSpec specs[] = {steppedSpec(7), ccNumberSpec(8, 2, 11.0)};
        return c.addDeclaredParameters(specs, 2);
    };
    ASSERT_EQ(rig.initialize(), kResultOk);
    // The stepped parameter, sixteen catch parameters, then the selector. This puts the first
    // catch parameter at index 1 and the selector at 1 + 16 = 17.
    ASSERT_EQ(rig.controller->getParameterCount(), 1 + 16 + 1);
    ParameterInfo info{};
    ASSERT_EQ(rig.controller->getParameterInfo(1, info), kResultOk);
    EXPECT_EQ(info.id, catchParamId(2, 0));
    ASSERT_EQ(rig.controller->getParameterInfo(17, info), kResultOk);
    EXPECT_EQ(info.id, 8u);
    EXPECT_EQ(info.units[0], 0);
    EXPECT_EQ(rig.controller->catchSlotSource(2), 11);
    // Looking up the lowest pass-through identifier is enough to show that the block was not
    // added.
    EXPECT_EQ(rig.controller->getParameterObject(kThruParamBase), nullptr);
}

TEST(ControllerRegistration, AFailingDefinitionRegistersNoPassThroughParameter)
{
    struct Case
    {
        const char* name;
        std::function<Steinberg::tresult(TestController&)> define;
        Steinberg::tresult expected;
    };
    // Each definition registers one parameter before it fails, so there is something to find
    // afterwards. The throwing lambdas spell out their return type, since without a return
    // statement it would be deduced as void and would not fit the function member.
    const Case cases[] = {
        {"refusal",
         [](TestController& c)
         {
             const ParamSpec declaration = steppedSpec(7);
             c.addDeclaredParameters(&declaration, 1);
             return kResultFalse;
         },
         kResultFalse},
        {"out of memory",
         [](TestController& c) -> Steinberg::tresult
         {
             const ParamSpec declaration = steppedSpec(7);
             c.addDeclaredParameters(&declaration, 1);
             throw std::bad_alloc();
         },
         Steinberg::kOutOfMemory},
        {"other exception",
         [](TestController& c) -> Steinberg::tresult
         {
             const ParamSpec declaration = steppedSpec(7);
             c.addDeclaredParameters(&declaration, 1);
             throw std::runtime_error("broken");
         },
         kInternalError},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.name);
        ControllerRig rig;
        rig.controller->define = cs.define;
        // Exceptions must not leave initialize: bad_alloc becomes kOutOfMemory, another exception
        // becomes kInternalError, and a plain refusal is passed on unchanged.
        EXPECT_EQ(rig.initialize(), cs.expected);
        EXPECT_EQ(rig.controller->getParameterCount(), 1); // what was registered before stays
        EXPECT_EQ(rig.controller->getParameterObject(kThruParamBase), nullptr);
    }
}

TEST(ControllerRegistration, ASecondInitializeIsRefusedAndRegistersNothingMore)
{
    ControllerRig rig;
    ASSERT_EQ(rig.initialize(), kResultOk);
    // Without a definition the first call registers just the pass-through block, and the count
    // below shows that it was not added a second time.
    EXPECT_EQ(rig.initialize(), kResultFalse);
    EXPECT_EQ(rig.controller->getParameterCount(), kThruParamCount);
}

TEST(ControllerRegistration, TableRefusals)
{
    struct Case
    {
        const char* name;
        std::vector<ParamSpec> specs;
        bool thru;
        Steinberg::tresult expected;
        // How many parameters remain after the refusal, counting those of earlier records and of a
        // record that failed partway.
        int32_t registered;
    };
    ParamSpec reservedCatch = steppedSpec(0x10005);
    ParamSpec reservedThru = steppedSpec(0x20400);
    ParamSpec noParam = steppedSpec(Steinberg::Vst::kNoParamId);
    // Identifiers that are invalid or reserved give kInvalidArgument, while one that is already
    // registered gives kInternalError. In the last case the stepped parameter and the slot's
    // sixteen catch parameters are in place before the selector is refused, hence 1 + 16 = 17.
    // With two declarations on one slot the first is complete, 16 + 1, and the second adds
    // nothing.
    const Case cases[] = {
        {"third record invalid",
         {steppedSpec(1), steppedSpec(2), invalidSpec(3), steppedSpec(4)},
         true,
         kInvalidArgument,
         2},
        {"identifier twice", {steppedSpec(1), steppedSpec(1)}, true, kInternalError, 1},
        {"identifier in the catch range", {steppedSpec(1), reservedCatch}, true, kInvalidArgument, 1},
        {"identifier in the pass-through range", {reservedThru}, true, kInvalidArgument, 0},
        {"the no-parameter identifier", {noParam}, true, kInvalidArgument, 0},
        {"two declarations on one slot",
         {ccNumberSpec(1, 3, 1.0), ccNumberSpec(2, 3, 2.0)},
         false,
         kInvalidArgument,
         17},
        {"selector identifier taken", {steppedSpec(1), ccNumberSpec(1, 0, 1.0)}, false, kInternalError, 17},
    };
    for (const Case& cs : cases)
    {
        SCOPED_TRACE(cs.name);
        ControllerRig rig;
        rig.controller->thru = cs.thru;
        // Called without initialize, so no pass-through parameters blur the count.
        EXPECT_EQ(rig.controller->addDeclaredParameters(cs.specs.data(), cs.specs.size()), cs.expected);
        EXPECT_EQ(rig.controller->getParameterCount(), cs.registered);
    }
}

TEST(ControllerRegistration, EmptyTables)
{
    ControllerRig rig;
    const ParamSpec declaration = steppedSpec(1);
    // A count of zero succeeds whatever the pointer is; a null pointer is refused only when it
    // comes with a count.
    EXPECT_EQ(rig.controller->addDeclaredParameters(nullptr, 0), kResultOk);
    EXPECT_EQ(rig.controller->addDeclaredParameters(&declaration, 0), kResultOk);
    EXPECT_EQ(rig.controller->addDeclaredParameters(nullptr, 2), kInvalidArgument);
    EXPECT_EQ(rig.controller->getParameterCount(), 0);
}

TEST(ControllerRegistration, RegisteringThePassThroughParametersTwiceIsRefused)
{
    ControllerRig rig;
    ASSERT_EQ(rig.initialize(), kResultOk);
    // initialize has already added the block, so the identifiers collide, and the unchanged count
    // shows that nothing was added twice.
    EXPECT_EQ(rig.controller->addThruParameters(), kInternalError);
    EXPECT_EQ(rig.controller->getParameterCount(), kThruParamCount);
}

TEST(ControllerRegistration, TitlesAndUnitsAreCopiedWhole)
{
    // The SDK's title field holds 128 units, so 127 and the terminator fill it completely.
    static constexpr char16_t kLong[] = u"A title of exactly one hundred and twenty-seven UTF-16 units, "
                                        u"which is the longest that a declaratio"
                                        u"n may carry as ............";
    // Subtracts the terminator, and stops the build if an edit of the text changes its length.
    static_assert(sizeof kLong / sizeof kLong[0] - 1 == 127);
    ControllerRig rig;
    ParamSpec declaration = steppedSpec(5);
    declaration.title = kLong;
    // The length is given apart from the text and does not count the terminator.
    declaration.titleLength = 127;
    declaration.units = kNone;
    declaration.unitsLength = 0;
    ASSERT_EQ(rig.controller->addDeclaredParameters(&declaration, 1), kResultOk);
    ParameterInfo info{};
    ASSERT_EQ(rig.controller->getParameterInfo(0, info), kResultOk);
    // The comparison reads up to the terminator, so it would catch both a title cut short and one
    // left without its end.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(info.title)), kLong);
    EXPECT_EQ(info.units[0], 0);
    EXPECT_EQ(info.shortTitle[0], 0);
}

} // namespace
} // namespace kiv::test
