// The state extension through lilv: saved to a file and back into a fresh instance, and states a host may
// bring that the plug-in must refuse, keeping its values.
#include "lv2_test_host.h"

#include "scratch_folder.h"

#include <gtest/gtest.h>
#include <lv2/atom/atom.h>
#include <lv2/state/state.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{

using kiv::lv2test::Lv2Instance;
using kiv::lv2test::Lv2World;

// Exercises the plug-in's state from two sides. The first test lets lilv write port values and the
// stored chunk to a file and load them into a second instance, then compares both. The others
// bypass lilv's state files: save() and restore() call the plug-in's state interface with
// callbacks over a plain map, so a test can spoil an entry before handing it back. A refused state
// must return an error and leave the next save() unchanged.
constexpr const char* kSymbols[] = {"target_cc", "ramping_time", "fast_window", "instant_window"};

const LV2_State_Interface* stateOf(const Lv2Instance& instance)
{
    return static_cast<const LV2_State_Interface*>(
        lilv_instance_get_extension_data(instance.lilv(), LV2_STATE__interface));
}

// What the plug-in stores, by key.
struct StoredProperty
{
    std::vector<uint8_t> value;
    uint32_t type = 0;
};
using Stored = std::map<uint32_t, StoredProperty>;

// Collects what the plug-in hands to the store callback. The map travels as the opaque handle,
// because a lambda that captures could not become the C function pointer the interface takes.
Stored save(const Lv2Instance& instance)
{
    Stored stored;
    auto store = [](LV2_State_Handle h, uint32_t key, const void* value, size_t size, uint32_t type, uint32_t)
    {
        // The bytes are copied, since the plug-in's pointer need not outlive the callback.
        const auto* bytes = static_cast<const uint8_t*>(value);
        (*static_cast<Stored*>(h))[key] = {std::vector<uint8_t>(bytes, bytes + size), type};
        return LV2_STATE_SUCCESS;
    };
    EXPECT_EQ(LV2_STATE_SUCCESS,
              stateOf(instance)->save(lilv_instance_get_handle(instance.lilv()), store, &stored, 0, nullptr));
    return stored;
}

// Plays the host's part with the given map. The pointers handed out lead into `stored`, which
// therefore has to stay unchanged until the call returns.
LV2_State_Status restore(const Lv2Instance& instance, Stored& stored)
{
    auto retrieve = [](LV2_State_Handle h, uint32_t key, size_t* size, uint32_t* type,
                       uint32_t* flags) -> const void*
    {
        auto& all = *static_cast<Stored*>(h);
        const auto it = all.find(key);
        if (it == all.end())
            return nullptr;
        *size = it->second.value.size();
        *type = it->second.type;
        *flags = LV2_STATE_IS_POD;
        return it->second.value.data();
    };
    return stateOf(instance)->restore(lilv_instance_get_handle(instance.lilv()), retrieve, &stored, 0,
                                      nullptr);
}

const void* portValue(const char* symbol, void* data, uint32_t* size, uint32_t* type)
{
    // One buffer serves every port, so a value has to be used before the next one is asked for.
    static float value;
    value = static_cast<Lv2Instance*>(data)->control(symbol);
    *size = sizeof value;
    *type = 0; // set below
    return &value;
}

TEST(Lv2State, SavedThroughLilvToAFileAndBackGivesTheSameValuesAndChunk)
{
    Lv2World world;
    Lv2Instance first(world);
    ASSERT_TRUE(first.ok());
    // In the order of kSymbols. Floats hold all four exactly, so the test can ask for strict
    // equality.
    const float values[] = {74.f, 12.f, 1.5f, 33.f};
    for (size_t i = 0; i < 4; ++i)
        first.setControl(kSymbols[i], values[i]);
    // LV2 plug-ins read their control ports in run(), so a block has to pass before save() can
    // reflect the new values.
    first.run(512, {});
    const Stored before = save(first);

    LV2_URID_Map* map = world.urids().mapFeature();
    LV2_URID_Unmap* unmap = world.urids().unmapFeature();
    // Static so that the lambda below can use it without a capture, which lilv's function pointer
    // does not allow. It is assigned apart from its declaration because an initialiser would run
    // only once, while a repeated test has a new world with its own map.
    static LV2_URID floatType;
    floatType = map->map(map->handle, LV2_ATOM__Float);
    auto get = [](const char* symbol, void* data, uint32_t* size, uint32_t* type) -> const void*
    {
        const void* v = portValue(symbol, data, size, type);
        *type = floatType;
        return v;
    };
    LilvState* state =
        lilv_state_new_from_instance(world.plugin(), first.lilv(), map, nullptr, nullptr, nullptr, nullptr,
                                     get, &first, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, nullptr);
    ASSERT_NE(nullptr, state);
    const kiv::test::ScratchFolder scratch("lv2_state");
    // No URI is given for the state, so lilv names it after the file; the load below likewise
    // passes no subject and finds it by that name.
    ASSERT_EQ(
        0, lilv_state_save(world.world(), map, unmap, state, nullptr, scratch.path().c_str(), "state.ttl"));
    lilv_state_free(state);

    LilvState* loaded = lilv_state_new_from_file(world.world(), map, nullptr,
                                                 (scratch.path() / "state.ttl").string().c_str());
    ASSERT_NE(nullptr, loaded);
    Lv2Instance second(world);
    ASSERT_TRUE(second.ok());
    auto set = [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t)
    {
        if (size == sizeof(float))
            static_cast<Lv2Instance*>(data)->setControl(symbol, *static_cast<const float*>(value));
    };
    // Does two things: it passes the chunk to the plug-in's own restore and each saved port value
    // to `set`.
    lilv_state_restore(loaded, second.lilv(), set, &second, 0, nullptr);
    lilv_state_free(loaded);

    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(values[i], second.control(kSymbols[i])) << kSymbols[i];
    // No block is run here between restoring and saving, so the chunk does not depend on the
    // plug-in first reading its ports in run().
    const Stored after = save(second);
    // Equal sizes, and each key of the first found in the second, together mean that both hold the
    // same keys.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [key, property] : before)
    {
        ASSERT_TRUE(after.count(key));
        EXPECT_EQ(property.value, after.at(key).value);
        EXPECT_EQ(property.type, after.at(key).type);
    }
}

// One way to spoil a good chunk. The type is changed first, then the length is cut, then the
// remaining bytes are overwritten; a case can use any of these alone.
struct BadState
{
    const char* name;
    bool wrongType;
    size_t keep;    // bytes of the real chunk kept
    bool scrambled; // every byte 0xFF
};

class Lv2BadState : public testing::TestWithParam<BadState>
{
};

TEST_P(Lv2BadState, IsRefusedAndTheOldValuesStay)
{
    Lv2World world;
    Lv2Instance instance(world);
    ASSERT_TRUE(instance.ok());
    instance.setControl("ramping_time", 12.f);
    instance.run(64, {});
    const Stored before = save(instance);
    // The lines below take begin() of this map, which needs at least one entry.
    ASSERT_FALSE(before.empty());

    Stored bad = before;
    StoredProperty& chunk = bad.begin()->second;
    const BadState& c = GetParam();
    if (c.wrongType)
        chunk.type = world.urids().map(LV2_ATOM__String);
    // The minimum keeps this from growing the chunk: SIZE_MAX leaves its length as it is, 5 cuts a
    // longer one to 5 bytes, 0 empties it.
    chunk.value.resize(std::min(c.keep, chunk.value.size()));
    // Type and length stay right in this case, so only the content can give the chunk away.
    if (c.scrambled)
        std::fill(chunk.value.begin(), chunk.value.end(), 0xFF);
    // Any error will do here, while the missing property below must give its own status.
    EXPECT_NE(LV2_STATE_SUCCESS, restore(instance, bad));
    const Stored after = save(instance);
    EXPECT_EQ(before.begin()->second.value, after.begin()->second.value);

    // With nothing stored, the retrieve callback returns null for whatever key is asked.
    Stored empty;
    EXPECT_EQ(LV2_STATE_ERR_NO_PROPERTY, restore(instance, empty));
}

// GoogleTest builds the test names from these, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lv2BadState,
    testing::Values(BadState{"WrongType", true, SIZE_MAX, false}, BadState{"Empty", false, 0, false},
                    BadState{"CutShort", false, 5, false}, BadState{"Foreign", false, SIZE_MAX, true}),
    [](const testing::TestParamInfo<BadState>& info) { return std::string(info.param.name); });

} // namespace
