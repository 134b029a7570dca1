// The map message and the host's re-read of the mapping: on connect, after a selector moves, under re-entry.
#include "controller_rig.h"

#include "framework/midi_scheme.h"
#include "framework/state_chunk.h"
#include "hosting/memory_stream.h"
#include "hosting/message.h"

#include <gtest/gtest.h>

namespace kiv::test
{
namespace
{

using Steinberg::kResultOk;
using Steinberg::Vst::kMidiCCAssignmentChanged;

// Follows a change of the CC mapping out of the controller along two paths: a "kiv.cc.map" message
// to the connected peer, and a restart call that asks the host to read the assignments again. The
// rig's peer records the messages and its handler the restarts, so the tests can count both. A
// test sets `define`, initializes, sets the handler where it needs one, and then connects.
// Selector values are written as n / 127.0, where n is the CC number meant.
constexpr Steinberg::Vst::ParamID kSelector = 100;

// Pass-through off, slot 0 catching CC 11 through the selector parameter 100.
struct CatchingRig : ControllerRig
{
    // Leaves the rig connected and with nothing recorded. The checks are EXPECTs because ASSERT
    // cannot be used in a constructor.
    CatchingRig()
    {
        controller->thru = false;
        controller->define = [](TestController& c)
        {
            const ParamSpec declaration = ccNumberSpec(kSelector, 0, 11.0);
            return c.addDeclaredParameters(&declaration, 1);
        };
        EXPECT_EQ(initialize(), kResultOk);
        controller->setComponentHandler(&handler);
        EXPECT_EQ(connect(), kResultOk);
        // Connecting has already sent a map; dropping it lets each test count its own messages
        // from zero.
        peer.received.clear();
    }
};

TEST(ControllerCcMap, ConnectSendsEveryRowOfTheAssignedSlot)
{
    // Set up by hand, as CatchingRig throws away the very message this test looks at.
    ControllerRig rig;
    rig.controller->thru = false;
    rig.controller->define = [](TestController& c)
    {
        const ParamSpec declaration = ccNumberSpec(kSelector, 0, 11.0);
        return c.addDeclaredParameters(&declaration, 1);
    };
    ASSERT_EQ(rig.initialize(), kResultOk);
    rig.controller->setComponentHandler(&rig.handler);
    ASSERT_EQ(rig.connect(), kResultOk);

    ASSERT_EQ(rig.peer.received.size(), 1u);
    const auto& message = rig.peer.received[0];
    EXPECT_EQ(message.id, "kiv.cc.map");
    ASSERT_TRUE(message.hasRows);
    // 16 channels with one row of 8 bytes each.
    ASSERT_EQ(message.rows.size(), 128u);
    // The first row, low byte first: parameter id 0x00010000 in four bytes, channel 0 in byte 4,
    // and CC 11 as 0B in byte 6.
    EXPECT_EQ(std::vector<uint8_t>(message.rows.begin(), message.rows.begin() + 8),
              (std::vector<uint8_t>{0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x0B, 0x00}));
    for (size_t channel = 0; channel < 16; ++channel)
    {
        EXPECT_EQ(decodeMapRow(&message.rows[channel * 8]).paramId,
                  catchParamId(0, static_cast<int32_t>(channel)));
        EXPECT_EQ(message.rows[channel * 8 + 4], channel);
        EXPECT_EQ(rowSource(message.rows, channel), 11);
    }
    EXPECT_EQ(rig.restarts(), 0); // connect only sends
}

TEST(ControllerCcMap, ConnectWithoutSlotsSendsNothing)
{
    ControllerRig rig;
    ASSERT_EQ(rig.initialize(), kResultOk);
    ASSERT_EQ(rig.connect(), kResultOk);
    EXPECT_TRUE(rig.peer.received.empty());
    // Not even an empty message is requested from the host.
    EXPECT_EQ(rig.host.messagesCreated(), 0);
    EXPECT_FALSE(rig.controller->sendCcMap());
}

// A refused map does not undo the connection: connect() returns ok, and the refusal shows in the
// result of sendCcMap(). The later connect() calls show that the first one still holds.
TEST(ControllerCcMap, ConnectStandsWhenTheProcessorRefusesTheMap)
{
    ControllerRig rig;
    rig.peer.answer = Steinberg::kResultFalse;
    rig.controller->define = [](TestController& c) { return c.addCatchSlot(0, 11); };
    ASSERT_EQ(rig.initialize(), kResultOk);
    EXPECT_EQ(rig.connect(), kResultOk);
    EXPECT_EQ(rig.peer.received.size(), 1u);
    EXPECT_FALSE(rig.controller->sendCcMap());
    EXPECT_EQ(rig.controller->connect(&rig.peer), Steinberg::kResultFalse); // already connected
    EXPECT_EQ(rig.controller->connect(nullptr), Steinberg::kInvalidArgument);
}

TEST(ControllerCcMap, MovingTheSelectorSendsTheNewSourceAndAsksForOneReRead)
{
    CatchingRig rig;
    ASSERT_EQ(rig.controller->setParamNormalized(kSelector, 74.0 / 127.0), kResultOk);

    EXPECT_EQ(rig.controller->catchSlotSource(0), 74);
    ASSERT_EQ(rig.peer.received.size(), 1u);
    ASSERT_EQ(rig.peer.received[0].rows.size(), 128u);
    // One move of the selector changes the source in the rows of all 16 channels.
    for (size_t row = 0; row < 16; ++row)
        EXPECT_EQ(rowSource(rig.peer.received[0].rows, row), 74);
    const auto restarts = rig.handler.callsOf(host::HandlerCallKind::RestartComponent);
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0].flags, kMidiCCAssignmentChanged);

    Steinberg::Vst::ParamID id = 0;
    EXPECT_EQ(rig.controller->getMidiControllerAssignment(0, 2, 74, id), kResultOk);
    // The slot's parameter for channel 0 is 0x10000, and channel 2 adds 2.
    EXPECT_EQ(id, 0x10002u);
    // The old number is free again and, with pass-through off, nothing else answers for it.
    EXPECT_EQ(rig.controller->getMidiControllerAssignment(0, 2, 11, id), Steinberg::kResultFalse);
}

TEST(ControllerCcMap, ASelectorValueThatRoundsToTheSameNumberSendsNothing)
{
    CatchingRig rig;
    // Times 127 these are 11, 11.4 and 10.6, which all round to the current source, 11.
    for (double value : {11.0 / 127.0, 11.4 / 127.0, 10.6 / 127.0})
    {
        SCOPED_TRACE(value);
        ASSERT_EQ(rig.controller->setParamNormalized(kSelector, value), kResultOk);
        // The parameter keeps the exact value it was given; rounding applies to the slot's source
        // alone.
        EXPECT_DOUBLE_EQ(rig.controller->getParamNormalized(kSelector), value);
    }
    EXPECT_TRUE(rig.peer.received.empty());
    EXPECT_EQ(rig.restarts(), 0);
    EXPECT_EQ(rig.controller->catchSlotSource(0), 11);
}

TEST(ControllerCcMap, SelectorValuesOutsideTheRangeAreClampedFirst)
{
    CatchingRig rig;
    // 7.5 is clamped to 1 and gives 127; -2 is clamped to 0.
    rig.controller->setParamNormalized(kSelector, 7.5);
    EXPECT_EQ(rig.controller->catchSlotSource(0), 127);
    rig.controller->setParamNormalized(kSelector, -2.0);
    EXPECT_EQ(rig.controller->catchSlotSource(0), 0);
    // 0.5 * 127 is 63.5, which rounds up to 64.
    rig.controller->setParamNormalized(kSelector, 0.5);
    EXPECT_EQ(rig.controller->catchSlotSource(0), 64);
    // Each of the three values changed the source, so each asked for a re-read.
    EXPECT_EQ(rig.restarts(), 3);
}

TEST(ControllerCcMap, AMoveDuringTheReReadLeadsToExactlyOneMorePass)
{
    CatchingRig rig;
    int calls = 0;
    // Runs inside the restart call, while the update to 74 is still under way. Only the first call
    // moves the selector, so the second pass has nothing new to follow.
    rig.handler.onRestart = [&](Steinberg::int32)
    {
        if (calls++ == 0)
            rig.controller->setParamNormalized(kSelector, 80.0 / 127.0);
    };
    rig.controller->setParamNormalized(kSelector, 74.0 / 127.0);

    EXPECT_EQ(rig.restarts(), 2);
    ASSERT_EQ(rig.peer.received.size(), 2u);
    // Each pass sends the source of its own time: 74 first, then the 80 set during the re-read.
    EXPECT_EQ(rowSource(rig.peer.received[0].rows, 0), 74);
    EXPECT_EQ(rowSource(rig.peer.received[1].rows, 0), 80);
    EXPECT_EQ(rig.controller->catchSlotSource(0), 80);
}

TEST(ControllerCcMap, AHostThatAlwaysMovesTheSelectorGetsFourPassesAndNoMore)
{
    CatchingRig rig;
    int calls = 0;
    rig.handler.onRestart = [&](Steinberg::int32)
    {
        ++calls;
        // Alternating 20 and 30 gives a new source on every call, so each pass calls for another
        // and only a fixed limit can end the chain.
        rig.controller->setParamNormalized(kSelector, (calls % 2 ? 20.0 : 30.0) / 127.0);
    };
    rig.controller->setParamNormalized(kSelector, 74.0 / 127.0);
    EXPECT_EQ(rig.restarts(), 4);
    EXPECT_EQ(rig.peer.received.size(), 4u);

    // The guard is clear again: the next move is a fresh update.
    rig.handler.onRestart = nullptr;
    // 100 differs from the last value set in the callback, so this is a real change and brings one
    // restart more.
    rig.controller->setParamNormalized(kSelector, 100.0 / 127.0);
    EXPECT_EQ(rig.restarts(), 5);
}

TEST(ControllerCcMap, AFailedMessageStillAsksTheHostToReRead)
{
    struct Case
    {
        const char* name;
        host::HostApplication::Faults faults;
    };
    // The three flags stand in the order of the names: creating the message, its attribute list,
    // and storing the binary data. Each case breaks just one step.
    const Case cases[] = {
        {"no message", {true, false, false}},
        {"no attribute list", {false, true, false}},
        {"binary refused", {false, false, true}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CatchingRig rig;
        rig.host.setFaults(c.faults);
        rig.controller->setParamNormalized(kSelector, 74.0 / 127.0);
        EXPECT_TRUE(rig.peer.received.empty());
        // The host reads assignments from the controller itself, so the re-read is worth asking
        // for even when the processor got no map.
        EXPECT_EQ(rig.restarts(), 1);
        EXPECT_FALSE(rig.controller->sendCcMap());
    }
}

TEST(ControllerCcMap, WithoutAHandlerTheMapIsStillSent)
{
    CatchingRig rig;
    // The handler is taken away after connecting, so the message path stays whole and only the
    // restart has nowhere to go.
    rig.controller->setComponentHandler(nullptr);
    EXPECT_EQ(rig.controller->setParamNormalized(kSelector, 74.0 / 127.0), kResultOk);
    EXPECT_EQ(rig.peer.received.size(), 1u);
    EXPECT_EQ(rig.restarts(), 0);
}

TEST(ControllerCcMap, TheProcessorStateMovesTheSelectorToo)
{
    CatchingRig rig;
    host::MemoryStream stream;
    const StateEntry entries[] = {{kSelector, 74.0 / 127.0}};
    ASSERT_EQ(writeState(&stream, 1, entries, 1), kResultOk);
    // Writing left the position at the end of the chunk; reading has to start at its beginning.
    stream.rewind();
    ASSERT_EQ(rig.controller->setComponentState(&stream), kResultOk);
    EXPECT_EQ(rig.controller->catchSlotSource(0), 74);
    // Restoring a state counts as a single move: one message and one restart, as with
    // setParamNormalized.
    EXPECT_EQ(rig.peer.received.size(), 1u);
    EXPECT_EQ(rig.restarts(), 1);
}

TEST(ControllerCcMap, PublishingWithoutAConnectionOnlyAsksForTheReRead)
{
    ControllerRig rig;
    rig.controller->define = [](TestController& c) { return c.addCatchSlot(0, 1); };
    ASSERT_EQ(rig.initialize(), kResultOk);
    rig.controller->setComponentHandler(&rig.handler);
    // Called directly, since nothing has been connected or moved that would set off an update.
    rig.controller->publishCcMap();
    EXPECT_TRUE(rig.peer.received.empty());
    EXPECT_EQ(rig.restarts(), 1);
}

// The SDK's message handler reads a text message's attributes without looking for them.
TEST(ControllerMessages, ATextMessageWithoutAttributesIsRefusedNotRead)
{
    ControllerRig rig;
    ASSERT_EQ(rig.initialize(), kResultOk);
    // The message is built without an attribute list. owned() takes over the reference that `new`
    // created, so the message is released with the pointer.
    Steinberg::IPtr<Steinberg::Vst::IMessage> bare =
        Steinberg::owned(static_cast<Steinberg::Vst::IMessage*>(new host::Message(false)));
    bare->setMessageID("TextMessage");
    EXPECT_EQ(rig.controller->notify(bare), Steinberg::kResultFalse);
    // A null message gets a different code from one that is there but cannot be used.
    EXPECT_EQ(rig.controller->notify(nullptr), Steinberg::kInvalidArgument);

    Steinberg::IPtr<Steinberg::Vst::IMessage> text =
        Steinberg::owned(static_cast<Steinberg::Vst::IMessage*>(new host::Message(true)));
    text->setMessageID("TextMessage");
    text->getAttributes()->setString("Text", STR16("hello"));
    // The same id with its attributes in place is accepted, so the refusal above is due to the
    // missing list and not to the id.
    EXPECT_EQ(rig.controller->notify(text), kResultOk);
}

} // namespace
} // namespace kiv::test
