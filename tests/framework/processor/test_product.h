// A small product on kiv::PluginBase that records every hook call and echoes its input events.
#pragma once

#include "framework/param_spec.h"
#include "framework/processor/event_hub.h"
#include "framework/processor/midi_event.h"
#include "framework/processor/plugin_base.h"
#include "framework/processor/transport.h"

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace kiv::test
{

using Steinberg::int32;
using Steinberg::Vst::ParamID;

// One entry of the call log. kind decides which other fields carry meaning; the rest keep their
// zero or empty values.
struct Record
{
    enum Kind : uint8_t
    {
        Param,   // onParam(id, value), offset = currentChangeOffset
        Reset,   // reset(), offset = currentChangeOffset
        Rate,    // setSampleRate(value)
        Block,   // processBlock, value = tempo, offset = blockSamples
        Event,   // an input event from nextEvent
        Trigger, // onTrigger(id, offset)
    };
    Kind kind = Param;
    ParamID id = 0;
    double value = 0.0;
    int32 offset = 0;
    // Filled in Event records only.
    MidiEvent event;
    // Filled in Block records only.
    Transport transport;
};

// Fixed capacity, so recording never allocates inside process.
class Recorder
{
public:
    static constexpr int32 kCapacity = 8192;
    // Past 8192 entries a record is dropped without notice, so a test that runs many blocks has to
    // clear() between its steps or late calls go missing from the log.
    void add(const Record& r)
    {
        if (count < kCapacity)
            records[count++] = r;
    }
    void clear() { count = 0; }
    int32 size() const { return count; }
    // No bounds check: i must lie in 0 to size() - 1, since older records stay in the array after
    // clear().
    const Record& operator[](int32 i) const { return records[i]; }
    // Copies into a vector and so allocates, as of() does: for the test's side, after process has
    // returned.
    std::vector<Record> all() const { return {records, records + count}; }
    std::vector<Record> of(Record::Kind kind) const
    {
        std::vector<Record> out;
        for (int32 i = 0; i < count; ++i)
            if (records[i].kind == kind)
                out.push_back(records[i]);
        return out;
    }

private:
    Record records[kCapacity];
    int32 count = 0;
};

// Ids of the default test table.
constexpr ParamID kSampleId = 200;
constexpr ParamID kBlockId = 201;
constexpr ParamID kResetId = 202;
// Has no row in the default table.
constexpr ParamID kTriggerId = 203;

// One row for each of three deliveries: Sample, Block and SampleReset. The array is static, so the
// returned pointer stays valid for the whole run.
inline const ParamSpec* defaultTestTable()
{
    static const ParamSpec table[] = {
        {kSampleId, u"Sample", 6, u"", 0, ParamKind::Continuous, 0.0, 1.0, 0.0, 0.25, ParamDelivery::Sample,
         0},
        {kBlockId, u"Block", 5, u"", 0, ParamKind::Continuous, 0.0, 1.0, 0.0, 0.5, ParamDelivery::Block, 0},
        {kResetId, u"Reset", 5, u"", 0, ParamKind::Continuous, 0.0, 1.0, 0.0, 0.0, ParamDelivery::SampleReset,
         0},
    };
    return table;
}
// Must follow the number of rows above: the table is handed out as a bare pointer, which carries
// no length.
constexpr size_t kDefaultTestTableSize = 3;

class TestProduct : public PluginBase<TestProduct>
{
public:
    struct Options
    {
        const ParamSpec* table = defaultTestTable();
        size_t tableSize = kDefaultTestTableSize;
        bool acceptTriggers = false;
        bool echo = true;
    };

    // Options{} is built in the initialiser, where the class is complete. As a default argument of
    // the other constructor it would need the member initialisers too early, and common compilers
    // reject that.
    TestProduct() : TestProduct(Options{}) {}
    explicit TestProduct(const Options& options)
        : PluginBase<TestProduct>(Steinberg::FUID(0x11111111, 0x22222222, 0x33333333, 0x44444444)),
          echo(options.echo)
    {
        registry.acceptTriggers = options.acceptTriggers;
        // A constructor returns nothing, so the outcome is kept for the test to check.
        tableRegistered = registerParams(options.table, options.tableSize);
    }

    void processBlock(EventHub& h, const Transport& transport)
    {
        Record block{Record::Block, 0, transport.tempo, h.blockSamples(), {}, transport};
        // Logged before the throw, so a failing block still leaves its Block record but no Event
        // records and no output.
        recorder.add(block);
        if (throwInBlock)
            throw std::runtime_error("product failure");
        MidiEvent e;
        while (h.nextEvent(e))
        {
            recorder.add(Record{Record::Event, 0, 0.0, h.currentChangeOffset(), e, {}});
            if (echo)
                h.pushOutputEvent(e);
        }
        for (int32 i = 0; i < extraCount; ++i)
            h.pushOutputEvent(extra[i]);
    }
    void onParam(ParamID id, double value)
    {
        // Logged before the throw, so the call that fails is in the log too.
        recorder.add(Record{Record::Param, id, value, hub().currentChangeOffset(), {}, {}});
        if (throwInParam)
            throw std::runtime_error("product failure");
    }
    void reset() { recorder.add(Record{Record::Reset, 0, 0.0, hub().currentChangeOffset(), {}, {}}); }
    void setSampleRate(double rate) { recorder.add(Record{Record::Rate, 0, rate, 0, {}, {}}); }
    // The offset is the argument passed in, where the other hooks ask the hub.
    void onTrigger(ParamID id, int32 sampleOffset) override
    {
        recorder.add(Record{Record::Trigger, id, 0.0, sampleOffset, {}, {}});
    }

    // Registration after construction, as a product's constructor would do it.
    using PluginBaseCommon::registerParam;
    using PluginBaseCommon::registerParams;

    // Output events pushed after the echo in every block.
    void setExtraOutput(std::span<const MidiEvent> events)
    {
        // Replaces the earlier set, so an empty span turns extra output off. The events are
        // copied, and those after the 64th are dropped.
        extraCount = 0;
        for (const MidiEvent& e : events)
            if (extraCount < 64)
                extra[extraCount++] = e;
    }

    Recorder recorder;
    bool tableRegistered = false;
    bool throwInBlock = false;
    bool throwInParam = false;
    bool echo = true;

private:
    MidiEvent extra[64];
    int32 extraCount = 0;
};

} // namespace kiv::test
