// Lv2Plugin: the host's ports, clock and state turned into the processor's blocks, events and state chunk.
#include "lv2/lv2_plugin.h"

#include "module/factory_data.h"

#include "hosting/memory_stream.h"
#include "hosting/midi_delivery.h"

#include "lv2/atom/util.h"
#include "lv2/options/options.h"
#include "lv2/urid/urid.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace qeb::cc_lissor::lv2
{

using Steinberg::int32;

namespace
{
// Runs a VST 3 plug-in instance behind LV2's calls. The constructor needs the host's URID map,
// settles a block capacity and starts the instance; connect() stores the port pointers that run()
// reads. run() cuts the host's cycle into stretches of at most that capacity and, for each,
// delivers changed controls, MIDI and transport, processes, and appends the output events to the
// host's sequence. Tempo, position and the last delivered control values carry over between
// cycles. save() and restore() move the processor's state as one chunk, with the editor's bytes
// beside it under a lock.
const void* feature(const LV2_Feature* const* features, const char* uri)
{
    for (const LV2_Feature* const* f = features; f != nullptr && *f != nullptr; ++f)
        if (std::strcmp((*f)->URI, uri) == 0)
            return (*f)->data;
    return nullptr;
}

// A number of a time:Position property, whichever numeric atom the host chose.
std::optional<double> numberOf(const LV2_Atom* atom, const Urids& u)
{
    // A property that the position object lacks arrives here as null.
    if (atom == nullptr)
        return std::nullopt;
    // An atom's size counts its body alone, so it is compared with the value's size before the
    // body is read.
    if (atom->type == u.atomFloat && atom->size >= sizeof(float))
        return reinterpret_cast<const LV2_Atom_Float*>(atom)->body;
    if (atom->type == u.atomDouble && atom->size >= sizeof(double))
        return reinterpret_cast<const LV2_Atom_Double*>(atom)->body;
    if (atom->type == u.atomInt && atom->size >= sizeof(int32_t))
        return reinterpret_cast<const LV2_Atom_Int*>(atom)->body;
    if (atom->type == u.atomLong && atom->size >= sizeof(int64_t))
        return static_cast<double>(reinterpret_cast<const LV2_Atom_Long*>(atom)->body);
    return std::nullopt;
}

// The next event of a sequence, or end when the event would reach past it.
const LV2_Atom_Event* nextEvent(const LV2_Atom_Event* e, const uint8_t* end)
{
    // Events are padded to 8 bytes: a 3-byte message takes 16 for the header and 8 for the body,
    // so the next event starts 24 bytes on.
    const auto* next =
        reinterpret_cast<const uint8_t*>(e) + sizeof(LV2_Atom_Event) + lv2_atom_pad_size(e->body.size);
    // Answering end makes fits() fail, which is what stops the walks in run().
    return next <= end ? reinterpret_cast<const LV2_Atom_Event*>(next)
                       : reinterpret_cast<const LV2_Atom_Event*>(end);
}

bool fits(const LV2_Atom_Event* e, const uint8_t* end)
{
    // The header must fit before body.size may be read, and that first test also keeps the
    // subtraction from wrapping. With 20 bytes left, a 3-byte body fits (3 <= 4) although its
    // padding would pass the end.
    const auto* start = reinterpret_cast<const uint8_t*>(e);
    return start + sizeof(LV2_Atom_Event) <= end &&
           e->body.size <= static_cast<size_t>(end - start) - sizeof(LV2_Atom_Event);
}
} // namespace

Lv2Plugin::Lv2Plugin(double sampleRate, const LV2_Feature* const* features)
{
    map = static_cast<const LV2_URID_Map*>(feature(features, LV2_URID__map));
    auto* log = static_cast<LV2_Log_Log*>(const_cast<void*>(feature(features, LV2_LOG__log)));
    // The logger is set up before the first check; without a host log it writes to stderr.
    lv2_log_logger_init(&logger, const_cast<LV2_URID_Map*>(map), log);
    if (map == nullptr)
        throw std::runtime_error("the host gives no urid:map");
    // The negated comparison also turns away NaN, for which every ordering test is false;
    // isfinite() catches infinity.
    if (!(sampleRate > 0.0) || !std::isfinite(sampleRate))
        throw std::runtime_error("the sample rate is no positive number");
    // The ids must be mapped before the options are read, because the option keys are compared
    // with them.
    urids.emplace(*map);
    capacity = blockFromOptions(features, *urids);
    lv2_atom_forge_init(&forge, const_cast<LV2_URID_Map*>(map));

    kiv::host::InstanceSetup setup;
    setup.sampleRate = sampleRate;
    setup.maxSamplesPerBlock = capacity;
    setup.processMode = Steinberg::Vst::kRealtime;
    plugin = std::make_unique<kiv::host::PluginInstance>(&Steinberg::pluginFactory<FactoryData>(), setup);
    if (!plugin->ok())
    {
        lv2_log_error(&logger, "CC Lissor did not start: %s\n", plugin->error().c_str());
        throw std::runtime_error(plugin->error());
    }
    // The block has the same capacity the instance was set up with, so a stretch in run() never
    // exceeds what the processor was told to expect.
    block = std::make_unique<kiv::host::ProcessBlock>(capacity);
    intake =
        std::make_unique<kiv::host::MidiIntake>(kiv::host::MidiMappingTable(plugin->controller()), *block);
    block->setSampleRate(sampleRate);
    block->setPlaying(true);
    // Starting from the defaults means the first run() sends only the ports that differ from them.
    for (size_t i = 0; i < kControlPortCount; ++i)
        delivered[i] = static_cast<float>(controlPort(i).param->defaultValue);
    active = everActive = true; // the instance above is active already
}

int32 Lv2Plugin::blockFromOptions(const LV2_Feature* const* features, const Urids& u)
{
    const auto* options = static_cast<const LV2_Options_Option*>(feature(features, LV2_OPTIONS__options));
    int32 found = 0;
    // The option array ends at an entry whose key is 0; a host without the feature gives null and
    // the loop is skipped.
    for (const LV2_Options_Option* o = options; o != nullptr && o->key != 0; ++o)
    {
        if ((o->key != u.maxBlockLength && o->key != u.nominalBlockLength) || o->value == nullptr)
            continue;
        // An option of another type or too small a size leaves this at 0 and is passed over. A
        // nominal 256 followed by a maximum of 1024 gives 1024, and in the other order the 256 is
        // ignored because found is already set.
        int64_t value = 0;
        if (o->type == u.atomInt && o->size >= sizeof(int32_t))
            value = *static_cast<const int32_t*>(o->value);
        else if (o->type == u.atomLong && o->size >= sizeof(int64_t))
            value = *static_cast<const int64_t*>(o->value);
        // The maximum is the one to size for; the nominal length serves when it is all there is.
        if (value > 0 && (o->key == u.maxBlockLength || found == 0))
            found = static_cast<int32>(std::min<int64_t>(value, kLargestBlock));
    }
    // The fallback costs no frames, since run() splits any cycle longer than the capacity.
    return found > 0 ? found : kDefaultBlock;
}

void Lv2Plugin::connect(uint32_t port, void* data) noexcept
{
    // Only the pointer is kept. It may be null, which run() and deliverControls() test for, and an
    // unknown port number is ignored.
    if (port == kMidiInPort)
        midiIn = static_cast<const LV2_Atom_Sequence*>(data);
    else if (port == kMidiOutPort)
        midiOut = static_cast<LV2_Atom_Sequence*>(data);
    else if (port >= kFirstControlPort && port < kPortCount)
        controls[port - kFirstControlPort] = static_cast<const float*>(data);
}

void Lv2Plugin::activate()
{
    // A second activation starts the processor afresh, as a VST 3 host's setActive does.
    if (!active && everActive)
        plugin->restart();
    // The constructor has already set both flags, so the first activation does not restart; that
    // takes a cleared active flag. The position starts from 0 in either case.
    active = everActive = true;
    position = 0;
}

void Lv2Plugin::readPosition(const LV2_Atom_Object& object) noexcept
{
    const LV2_Atom* bpm = nullptr;
    const LV2_Atom* beatsPerBar = nullptr;
    const LV2_Atom* beatUnit = nullptr;
    const LV2_Atom* speed = nullptr;
    // The arguments are pairs of key and destination, ended by 0. A key that is absent leaves its
    // pointer null, and the matching tempo field then keeps its earlier value.
    lv2_atom_object_get(&object, urids->timeBeatsPerMinute, &bpm, urids->timeBeatsPerBar, &beatsPerBar,
                        urids->timeBeatUnit, &beatUnit, urids->timeSpeed, &speed, 0);
    if (const auto v = numberOf(bpm, *urids); v && *v > 0.0 && std::isfinite(*v))
        tempo.bpm = *v;
    // The bounds are checked before rounding, so the result always fits: 3.5 beats become 4, while
    // 0.5 or 1000 are ignored.
    if (const auto v = numberOf(beatsPerBar, *urids); v && *v >= 1.0 && *v < 1000.0)
        tempo.numerator = static_cast<int32>(std::lround(*v));
    if (const auto v = numberOf(beatUnit, *urids); v && *v >= 1.0 && *v < 1000.0)
        tempo.denominator = static_cast<int32>(std::lround(*v));
    // Any speed other than 0 counts as playing, a negative one included.
    if (const auto v = numberOf(speed, *urids); v && std::isfinite(*v))
        tempo.playing = *v != 0.0;
}

bool Lv2Plugin::deliverControls() noexcept
{
    bool allTaken = true;
    for (size_t i = 0; i < kControlPortCount; ++i)
    {
        // An unconnected port is skipped, and so is a value the processor already has.
        if (controls[i] == nullptr || *controls[i] == delivered[i])
            continue;
        const float plain = *controls[i];
        const kiv::ParamSpec& param = *controlPort(i).param;
        // The port carries a plain value and the processor expects a normalized one, placed at the
        // first sample of the block. delivered moves on only when the point was accepted, so a
        // refused change still differs and is tried again.
        if (block->inputParameterChanges().addPoint(param.id, 0, normalizedOfPlain(param, plain)) ==
            Steinberg::kResultOk)
            delivered[i] = plain;
        else
            allTaken = false;
    }
    return allTaken;
}

void Lv2Plugin::writeOutputs(uint32_t start, int32 n) noexcept
{
    // Each written in place, as the forge would write it (time, atom header, bytes, zero padding): its three
    // writes each copy apart and walk its frames, and the sequence is the only frame open. The forge's
    // offset and the sequence's size follow once, after the block's events.
    constexpr auto kEventSize = static_cast<uint32_t>(sizeof(LV2_Atom_Event) + sizeof(uint64_t));
    // The sequence head is already written, so the offset points just past the last event. With no
    // open sequence the room is 0 and every MIDI event falls into the refused branch below.
    uint8_t* at = outputOpen ? forge.buf + forge.offset : nullptr;
    uint32_t room = outputOpen ? forge.size - forge.offset : 0;
    const LV2_URID midiType = urids->midiEvent;
    uint32_t written = 0;
    uint32_t refused = 0;
    for (const Steinberg::Vst::Event& e : block->outputEvents().all())
    {
        // Each event takes a fixed 24 bytes: 50 bytes of room hold two, and a third is counted as
        // lost.
        if (room < kEventSize)
        {
            // The event is converted into scratch bytes just to learn whether it is MIDI at all;
            // one that gives no bytes is not a loss.
            uint8_t bytes[3];
            if (kiv::host::midiBytesOf(e, bytes) > 0)
                ++refused;
            continue;
        }
        auto* event = reinterpret_cast<LV2_Atom_Event*>(at + written);
        auto* body = reinterpret_cast<uint8_t*>(event + 1);
        std::memset(body, 0, sizeof(uint64_t)); // a message of at most 3 bytes with its zero padding
        const size_t size = kiv::host::midiBytesOf(e, body);
        // written has not moved yet, so the next event reuses this slot.
        if (size == 0)
            continue;
        // Offsets are relative to the stretch, frames to the host's cycle: with start 1024 and n
        // 512, an offset of 600 is held to 511 and lands on frame 1535. n is at least 1 here, as
        // run() makes no empty stretch.
        event->time.frames = static_cast<int64_t>(start) + std::clamp<int32>(e.sampleOffset, 0, n - 1);
        // The size is the message's true length; the padding shows only in how far written
        // advances.
        event->body.size = static_cast<uint32_t>(size);
        event->body.type = midiType;
        written += kEventSize;
        room -= kEventSize;
    }
    if (written > 0)
    {
        // Both totals must move together: the offset tells the next stretch where to append, and
        // the sequence's size tells the host how much to read.
        forge.offset += written;
        midiOut->atom.size += written;
    }
    // One relaxed addition per block is enough, because no other data is published through the
    // counter.
    if (refused > 0)
        tally.lost.fetch_add(refused, std::memory_order_relaxed);
}

void Lv2Plugin::run(uint32_t frames) noexcept
{
    tally.runs.fetch_add(1, std::memory_order_relaxed);
    LV2_Atom_Forge_Frame sequence{};
    outputOpen = false;
    if (midiOut != nullptr)
    {
        // The host gives the output's capacity as its size.
        const uint32_t room = midiOut->atom.size;
        // The room was read beforehand because the sequence head writes its own size over that
        // same field.
        lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(midiOut), room);
        // A buffer too small for a sequence but large enough for an atom gets an empty one, so the
        // host does not take the capacity for content.
        if (room >= sizeof(LV2_Atom_Sequence))
            outputOpen = lv2_atom_forge_sequence_head(&forge, &sequence, 0) != 0;
        else if (room >= sizeof(LV2_Atom))
            midiOut->atom = LV2_Atom{0, urids->atomSequence};
    }

    const uint8_t* end = nullptr;
    const LV2_Atom_Event* event = nullptr;
    // If there is no usable input, end stays null, and both walks below test it before touching an
    // event.
    if (midiIn != nullptr && midiIn->atom.size >= sizeof(LV2_Atom_Sequence_Body))
    {
        event = lv2_atom_sequence_begin(&midiIn->body);
        end = reinterpret_cast<const uint8_t*>(&midiIn->body) + midiIn->atom.size;
    }
    const LV2_URID midiType = urids->midiEvent;

    // Ports are read in the first stretch, and again in a later one only while some change was
    // refused for want of acceptance.
    bool controlsPending = true;
    // With a capacity of 1024, a cycle of 2500 frames runs as 1024, 1024 and 452. The event
    // pointer is not reset between stretches, so each continues where the last one stopped.
    for (uint32_t start = 0; start < frames; start += static_cast<uint32_t>(capacity))
    {
        const auto n =
            static_cast<int32>(std::min<uint32_t>(static_cast<uint32_t>(capacity), frames - start));
        const uint32_t stop = start + static_cast<uint32_t>(n);
        // This must come before controls and MIDI are added, since it empties the lists they go
        // into.
        block->prepare(n);
        if (controlsPending)
            controlsPending = !deliverControls();
        // One walk: MIDI goes into the block, and the transport of the events in this stretch holds for all
        // of it, as a VST 3 block has one context.
        for (; end != nullptr && fits(event, end) && event->time.frames < stop; event = nextEvent(event, end))
        {
            const auto& body = event->body;
            if (body.type == midiType)
            {
                // Frame 1500 in the stretch that starts at 1024 becomes offset 476; an event
                // stamped earlier than the stretch is played at its first sample.
                const auto offset = static_cast<int32>(std::max<int64_t>(0, event->time.frames - start));
                if (!intake->deliverBytes(reinterpret_cast<const uint8_t*>(&body + 1), body.size, offset))
                    tally.unplaceable.fetch_add(1, std::memory_order_relaxed);
            }
            else if (body.type == urids->atomObject || body.type == urids->atomBlank)
            {
                // The size is tested before otype is read. Objects other than a time position are
                // passed over without being counted.
                if (body.size >= sizeof(LV2_Atom_Object_Body) &&
                    reinterpret_cast<const LV2_Atom_Object*>(&body)->body.otype == urids->timePosition)
                    readPosition(*reinterpret_cast<const LV2_Atom_Object*>(&body));
            }
            else
                tally.foreign.fetch_add(1, std::memory_order_relaxed);
        }
        // position counts the frames run since activate(). The context is set after the walk, so
        // it holds the last transport values found in this stretch, or the earlier ones if none
        // came.
        block->setProjectTimeSamples(position);
        block->setTempo(tempo.bpm);
        block->setTimeSignature(tempo.numerator, tempo.denominator);
        block->setPlaying(tempo.playing);
        plugin->process(*block);
        // Outputs have to be taken now, before the next prepare() clears them.
        writeOutputs(start, n);
        position += n;
    }
    // What is left lies past the block's end.
    for (; end != nullptr && fits(event, end); event = nextEvent(event, end))
        if (event->body.type == midiType)
            tally.unplaceable.fetch_add(1, std::memory_order_relaxed);
    if (outputOpen)
        lv2_atom_forge_pop(&forge, &sequence);
}

LV2_State_Status Lv2Plugin::save(LV2_State_Store_Function store, LV2_State_Handle handle)
{
    kiv::host::MemoryStream stream;
    // When the processor cannot give its state, nothing is stored at all.
    if (plugin->component()->getState(&stream) != Steinberg::kResultOk)
        return LV2_STATE_ERR_UNKNOWN;
    const auto bytes = stream.bytes();
    const LV2_State_Status status = store(handle, urids->stateChunk, bytes.data(), bytes.size(),
                                          urids->atomChunk, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
    // This is a copy made under the lock, so the host's store function runs without holding it.
    // Empty editor bytes are not stored, and a failed first store is reported without trying the
    // second.
    const std::vector<uint8_t> editor = editorState();
    if (status != LV2_STATE_SUCCESS || editor.empty())
        return status;
    return store(handle, urids->stateEditor, editor.data(), editor.size(), urids->atomChunk,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

std::vector<uint8_t> Lv2Plugin::editorState() const
{
    const std::lock_guard guard(editorLock);
    return editorChunk;
}

void Lv2Plugin::setEditorState(std::vector<uint8_t> state)
{
    const std::lock_guard guard(editorLock);
    editorChunk = std::move(state);
}

LV2_State_Status Lv2Plugin::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    const void* data = retrieve(handle, urids->stateChunk, &size, &type, &flags);
    if (data == nullptr)
        return LV2_STATE_ERR_NO_PROPERTY;
    // The type is checked before the bytes are read as a chunk.
    if (type != urids->atomChunk)
        return LV2_STATE_ERR_BAD_TYPE;
    const auto* first = static_cast<const uint8_t*>(data);
    // The stream gets its own copy, since the retrieved memory is the host's.
    kiv::host::MemoryStream stream(std::vector<uint8_t>(first, first + size));
    // The processor keeps its values when it refuses the chunk; so does the controller then.
    if (plugin->component()->setState(&stream) != Steinberg::kResultOk)
        return LV2_STATE_ERR_UNKNOWN;
    plugin->transferState();
    // The editor's state is the editor's to judge when it opens; one of another type is left out.
    const void* editor = retrieve(handle, urids->stateEditor, &size, &type, &flags);
    // If the host has no editor chunk, the bytes held so far stay, and the restore still succeeds.
    if (editor != nullptr && type == urids->atomChunk)
    {
        const auto* bytes = static_cast<const uint8_t*>(editor);
        setEditorState(std::vector<uint8_t>(bytes, bytes + size));
    }
    return LV2_STATE_SUCCESS;
}

} // namespace qeb::cc_lissor::lv2
