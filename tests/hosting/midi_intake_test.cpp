// MidiIntake and the output conversion: a port's bytes fill a block exactly as the parsed message does, a
// cached queue follows the block's clearing, and an output event's bytes are the ones its message encodes to.
#include "hosting/midi_bytes.h"
#include "hosting/midi_delivery.h"
#include "hosting/midi_intake.h"

#include "public.sdk/source/vst/vsteditcontroller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace kiv::host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Maps controller c of channel ch to 1000 * ch + c, channel pressure and pitch bend too, except controller 3;
// controller 4 of every channel names the same parameter as controller 5.
class MappingController : public EditController, public IMidiMapping
{
public:
    tresult PLUGIN_API getMidiControllerAssignment(int32, int16 channel, CtrlNumber source,
                                                   ParamID& id) override
    {
        if (source == 3)
            return kResultFalse;
        id = static_cast<ParamID>(1000 * channel + (source == 4 ? 5 : source));
        return kResultOk;
    }
    OBJ_METHODS(MappingController, EditController)
    DEFINE_INTERFACES
    DEF_INTERFACE(IMidiMapping)
    END_DEFINE_INTERFACES(EditController)
    REFCOUNT_METHODS(EditController)
};

struct Delivered
{
    bool taken = false;
    std::vector<std::vector<uint8_t>> blockBytes; // the block's lists as raw bytes, field for field
};

// The lists' content, compared field for field through their raw bytes (the builders zero what they leave).
std::vector<uint8_t> listBytes(host::ProcessBlock& block)
{
    std::vector<uint8_t> out;
    const auto put = [&](const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    for (const Event& e : block.inputEvents().all())
        put(&e, sizeof e);
    auto& changes = block.inputParameterChanges();
    for (int32 q = 0; q < changes.getParameterCount(); ++q)
    {
        IParamValueQueue* queue = changes.getParameterData(q);
        const ParamID id = queue->getParameterId();
        put(&id, sizeof id);
        for (int32 i = 0; i < queue->getPointCount(); ++i)
        {
            int32 offset = 0;
            ParamValue value = 0;
            queue->getPoint(i, offset, value);
            put(&offset, sizeof offset);
            put(&value, sizeof value);
        }
    }
    return out;
}

TEST(MidiIntake, BytesFillTheBlockAsTheirParsedMessageDoes)
{
    auto* controller = new MappingController;
    const MidiMappingTable mapping(controller);
    host::ProcessBlock direct(64, kSample32, 2, 2, {4, 8});
    host::ProcessBlock parsed(64, kSample32, 2, 2, {4, 8});
    MidiIntake fromBytes(mapping, direct);
    MidiIntake fromMessages(mapping, parsed);
    // Every status byte with data below, at and above 7 bits, in every length; the small lists fill up too.
    const uint8_t data[] = {0, 1, 3, 4, 5, 64, 127, 128, 255};
    int cases = 0;
    for (int status = 0; status < 256; ++status)
        for (const uint8_t d1 : data)
            for (const uint8_t d2 : data)
                for (size_t size = 0; size <= 4; ++size)
                {
                    if (cases++ % 37 == 0)
                    {
                        direct.prepare(64);
                        parsed.prepare(64);
                    }
                    const uint8_t bytes[4] = {static_cast<uint8_t>(status), d1, d2, 0x40};
                    const int32 offset = cases % 64;
                    const auto message = parseMidiBytes(bytes, size);
                    const bool viaMessage = message && fromMessages.deliver(*message, offset);
                    ASSERT_EQ(viaMessage, fromBytes.deliverBytes(bytes, size, offset))
                        << "status " << status << " data " << int(d1) << " " << int(d2) << " size " << size;
                    ASSERT_EQ(listBytes(parsed), listBytes(direct))
                        << "status " << status << " size " << size;
                }
    controller->release();
}

TEST(MidiIntake, AQueueKeptForAParameterFollowsTheBlocksClearing)
{
    auto* controller = new MappingController;
    const MidiMappingTable mapping(controller);
    host::ProcessBlock block(64, kSample32, 2, 2, {2, 4});
    MidiIntake intake(mapping, block);
    const uint8_t cc1[] = {0xB0, 1, 10}, cc2[] = {0xB0, 2, 20}, cc4[] = {0xB0, 4, 40}, cc5[] = {0xB0, 5, 50};
    for (const bool sharing : {false, true})
    {
        block.prepare(64);
        // Another route takes the first queue, for another parameter and then for controller 1's own; the
        // queue the intake kept from the block before is not used again.
        ASSERT_EQ(kResultOk, block.inputParameterChanges().addPoint(sharing ? 1 : 7, 0, 0.5));
        EXPECT_TRUE(intake.deliverBytes(cc1, 3, 1));
        EXPECT_EQ(sharing, intake.deliverBytes(cc2, 3, 2)) << "a queue is left only when sharing";
        EXPECT_TRUE(intake.deliverBytes(cc1, 3, 3));
        auto& changes = block.inputParameterChanges();
        ASSERT_EQ(2, changes.getParameterCount());
        EXPECT_EQ(sharing ? 3u : 2u, changes.pointsOf(1).size());
        EXPECT_EQ(sharing ? 1u : 0u, changes.pointsOf(2).size());
    }
    // Two controllers naming one parameter share its queue.
    block.prepare(64);
    EXPECT_TRUE(intake.deliverBytes(cc4, 3, 0));
    EXPECT_TRUE(intake.deliverBytes(cc5, 3, 1));
    EXPECT_EQ(1, block.inputParameterChanges().getParameterCount());
    EXPECT_EQ(2u, block.inputParameterChanges().pointsOf(5).size());
    controller->release();
}

TEST(MidiBytesOf, AnOutputEventsBytesAreTheOnesItsMessageEncodesTo)
{
    std::vector<Event> events;
    const float units[] = {-1.f, 0.f, 0.003f, 0.004f, 0.5f, 0.996f, 1.f, 2.f, 1e9f};
    for (const float unit : units)
        for (const int16 pitch : {int16(-3), int16(0), int16(60), int16(127), int16(200)})
            for (const int16 channel : {int16(-1), int16(0), int16(15), int16(16)})
            {
                events.push_back(host::noteOnEvent(0, channel, pitch, unit));
                events.push_back(host::noteOffEvent(0, channel, pitch, unit));
                events.push_back(host::polyPressureEvent(0, channel, pitch, unit));
            }
    for (int control = 0; control < 256; ++control)
        for (const int8 value : {int8(-128), int8(-1), int8(0), int8(64), int8(127)})
            for (const int8 channel : {int8(-1), int8(0), int8(3), int8(20)})
                events.push_back(
                    host::legacyCcEvent(0, channel, static_cast<uint8>(control), value, int8(5)));
    const uint8_t sysex[] = {0xF0, 0xF7};
    events.push_back(host::dataEvent(0, sysex, sizeof sysex));
    for (const Event& e : events)
    {
        uint8_t expected[3] = {}, got[3] = {};
        const auto message = receivedMessage(e, 0, 48000.0);
        const size_t size = message ? encodeMidiBytes(*message, expected) : 0;
        ASSERT_EQ(size, midiBytesOf(e, got)) << "type " << e.type;
        EXPECT_EQ(0, std::memcmp(expected, got, size)) << "type " << e.type;
    }
}

} // namespace
} // namespace kiv::host
