// libFuzzer target: bytes become host events, parameter points, map messages, state chunks and blocks.
#include "processor_rig.h"

#include "hosting/memory_stream.h"

#include <cstring>
#include <memory>

namespace
{

using namespace kiv;
using namespace kiv::test;

// Turns fuzzer bytes into a series of commands for one processor. LLVMFuzzerTestOneInput reads a
// selector byte, and the case it picks takes its operands from the same Bytes reader: queue an
// event or a point, send a map, load state, activate, or run the block gathered so far. The rig is
// built once and kept, so processor state carries over from one input to the next.
class Bytes
{
public:
    Bytes(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool empty() const { return position >= size; }
    // Past the end, the missing bytes stay zero and the position stops at size. A double read with
    // three bytes left gets those three and five zeros, so callers need not check the length
    // first.
    template <class V> V take()
    {
        V v{};
        const size_t n = std::min(sizeof(V), size - std::min(size, position));
        std::memcpy(&v, data + position, n);
        position += n;
        return v;
    }
    std::vector<uint8_t> takeBlob(size_t limit)
    {
        const size_t n = std::min<size_t>(take<uint16_t>() % (limit + 1), size - std::min(size, position));
        std::vector<uint8_t> out(data + position, data + position + n);
        position += n;
        return out;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t position = 0;
};

// The first three bytes are read for each kind, and only the last kind reads four more for an
// arbitrary id. The near ranges are there because a random 32-bit id would seldom hit them.
ParamID pickId(Bytes& in)
{
    const uint8_t kind = in.take<uint8_t>() % 4;
    const uint16_t x = in.take<uint16_t>();
    switch (kind)
    {
    case 0:
        return kThruParamBase + x % 0x900; // pass-through and just beyond
    case 1:
        return kCatchParamBase + x % 0x90;
    case 2:
        return kSampleId + x % 5;
    default:
        return in.take<uint32_t>();
    }
}

// Built on the first call and shared by later inputs. acceptTriggers is needed for the Trigger
// registration, which has to precede start().
ProcessorRig& rig()
{
    static std::unique_ptr<ProcessorRig> instance = []
    {
        TestProduct::Options options;
        options.acceptTriggers = true;
        auto* product = new TestProduct(options);
        product->registerParam(kTriggerId, ParamDelivery::Trigger, 0.0);
        auto made = std::make_unique<ProcessorRig>(product);
        made->start();
        return made;
    }();
    return *instance;
}

void runBlock(ProcessorRig& r, Bytes& in)
{
    const int16_t samples = in.take<int16_t>();
    const uint8_t flags = in.take<uint8_t>();
    const double tempo = in.take<double>();
    ProcessData& d = r.block.data();
    // Only the upper side is limited, to the length of the buffers; a negative count goes through
    // to the processor.
    d.numSamples = std::min<int32>(samples, r.block.capacity());
    // Any size but the one the buffers have; 64-bit with 32-bit buffers would be the host's overrun.
    d.symbolicSampleSize = (flags & 1) != 0 && flags != kSample64 ? flags : kSample32;
    d.inputEvents = (flags & 2) != 0 ? nullptr : &r.block.inputEvents();
    d.outputEvents = (flags & 4) != 0 ? nullptr : &r.block.outputEvents();
    d.inputParameterChanges = (flags & 8) != 0 ? nullptr : &r.block.inputParameterChanges();
    r.block.setInPlace((flags & 16) != 0);
    if ((flags & 32) != 0)
        r.block.removeContext();
    else
        r.block.setTempo(tempo);
    r.process();
    r.block.prepare(0);
    r.product.recorder.clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ProcessorRig& r = rig();
    Bytes in(data, size);
    // The rig outlives each input, so the block is prepared before the first command adds to it.
    r.block.prepare(0);
    while (!in.empty())
    {
        switch (in.take<uint8_t>() % 6)
        {
        case 0:
        {
            Event e{};
            e.type = in.take<uint16_t>() % 12;
            e.sampleOffset = in.take<int32_t>();
            // The note-on fields are filled for each type. The payloads share a union, so another
            // type reads these same bytes as its own fields.
            e.noteOn.channel = in.take<int16_t>();
            e.noteOn.pitch = in.take<int16_t>();
            e.noteOn.velocity = in.take<float>();
            r.block.inputEvents().add(e);
            break;
        }
        case 1:
        {
            const ParamID id = pickId(in);
            // Id and offset are read in statements of their own, because the order in which
            // function arguments are evaluated is not fixed and the same bytes must give the same
            // call.
            const int32_t offset = in.take<int32_t>();
            r.block.inputParameterChanges().addPoint(id, offset, in.take<double>());
            break;
        }
        case 2:
            r.sendMap(in.takeBlob(1100));
            break;
        case 3:
            runBlock(r, in);
            break;
        case 4:
        {
            host::MemoryStream stream(in.takeBlob(200));
            r.component->setState(&stream);
            break;
        }
        default:
            r.component->setActive(true);
            break;
        }
    }
    // The reader is empty by now, so this block has zero samples and all its lists attached;
    // points still queued take the path of an empty block.
    runBlock(r, in);
    return 0;
}
