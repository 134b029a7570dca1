// "TITLE=VALUE" settings of CC Lissor's parameters: what each becomes, and each way one is refused.
#include "lissor/parameter_settings.h"
#include "product/cc_lissor_params.h"

#include <gtest/gtest.h>

#include <span>
#include <stdexcept>

namespace
{

using namespace qeb::cc_lissor;

// A table of "TITLE=VALUE" texts goes through parseSetting against the plug-in's declarations. A
// row with an id must give that parameter and normalised value; a row without one must throw
// std::invalid_argument with the row's reason in its message.
const std::span<const kiv::ParamSpec> kDeclarations(kParamTable, kParamCount);

struct SettingCase
{
    const char* text;
    Steinberg::Vst::ParamID id; // 0: refused
    double normalized;
    const char* reason;
};

// The normalised value is the step's place in the range: 8 in 1..16 is (8 - 1) / 15, and 2.5 in
// half-second steps from 0.5 is step 4 of 19. Spaces around title and value are dropped, but the
// title must match whole and in case.
const SettingCase kCases[] = {
    {"Ramping time (quarters)=8", kRampId, 7.0 / 15, nullptr},
    {" Target CC = 1 ", kTargetCcId, 1.0 / 127, nullptr},
    {"Fast window (sec)=2.5", kFastWindowId, 4.0 / 19, nullptr},
    {"Instant window (CC value)=0", kInstantWindowId, 0, nullptr},
    {"Ramping=8", 0, 0, "no parameter is titled \"Ramping\"; the titles are \"Target CC\", \"Ramping"},
    {"ramping time (quarters)=8", 0, 0, "no parameter is titled"},
    {"Ramping time (quarters)=17", 0, 0, "17 is no value of \"Ramping time (quarters)\" (1..16"},
    {"Fast window (sec)=2.25", 0, 0, "2.25 is no value"},
    {"Target CC=eleven", 0, 0, "\"eleven\" is no number"},
    {"Target CC=11x", 0, 0, "\"11x\" is no number"},
    {"Target CC=", 0, 0, "\"\" is no number"},
    {"Target CC 11", 0, 0, "is no setting: write TITLE=VALUE"},
};

TEST(ParameterSettingsTest, TitlesAndPlainValuesBecomeParametersAndNormalisedValues)
{
    for (const SettingCase& c : kCases)
    {
        SCOPED_TRACE(c.text);
        if (c.id != 0)
        {
            const auto [id, value] = kiv::lissor::parseSetting(c.text, kDeclarations);
            EXPECT_EQ(c.id, id);
            EXPECT_NEAR(c.normalized, value, 1e-12);
            continue;
        }
        try
        {
            kiv::lissor::parseSetting(c.text, kDeclarations);
            ADD_FAILURE() << "accepted";
        }
        catch (const std::invalid_argument& e)
        {
            // The reason need only be part of the message, so a row can give just its telling
            // words. It must not be null in a refused row, since find() reads it as a string.
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.reason)) << e.what();
        }
    }
}

} // namespace
