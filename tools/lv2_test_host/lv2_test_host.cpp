// The lilv test host: world, instance, buffers and blocks.
#include "lv2_test_host.h"

#include "lv2/lv2_ports.h"

#include "hosting/midi_bytes.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <cstring>

namespace kiv::lv2test
{

namespace
{
// Hosts an LV2 plug-in through lilv for tests: the world finds it, an instance connects its ports
// to memory the instance owns, and each block goes in as a forged atom sequence and comes back as
// a list of events. The instance keeps a reference to the world and shares its URID map, so the
// world must outlive it. Guard words behind the output buffer are refilled before a block by run
// and checked afterwards by outputOverrun.
constexpr uint64_t kGuard = 0xDEADBEEFCAFEF00DULL;
constexpr size_t kGuardWords = 64;
// 1,048,576 bytes, held as 131,072 64-bit words so that the sequence starts 8-byte aligned, as LV2
// atoms need.
constexpr size_t kInputBytes = 1 << 20;
} // namespace

// Both features carry this object's address as their handle, and the lambdas find the map through
// it. The map must therefore stay at its address while a plug-in holds the features.
UridMap::UridMap()
{
    mapData.handle = this;
    mapData.map = [](LV2_URID_Map_Handle h, const char* uri) { return static_cast<UridMap*>(h)->map(uri); };
    unmapData.handle = this;
    unmapData.unmap = [](LV2_URID_Unmap_Handle h, LV2_URID u) { return static_cast<UridMap*>(h)->unmap(u); };
}

// An id is the URI's position plus one, because 0 means no URID: the first URI mapped gets 1, the
// second 2. Entries are not removed, so an id keeps its meaning for the life of the map.
LV2_URID UridMap::map(const char* uri)
{
    const auto it = std::find(uris.begin(), uris.end(), uri);
    if (it != uris.end())
        return static_cast<LV2_URID>(it - uris.begin() + 1);
    uris.emplace_back(uri);
    return static_cast<LV2_URID>(uris.size());
}

const char* UridMap::unmap(LV2_URID urid) const
{
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

Lv2World::Lv2World() : lilvWorld(lilv_world_new())
{
    lilv_world_load_all(lilvWorld);
    LilvNode* uri = lilv_new_uri(lilvWorld, qeb::cc_lissor::lv2::kPluginUri);
    // The result belongs to the world and is null when no loaded bundle has this URI. The node is
    // only the search key and can be freed straight after.
    found = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(lilvWorld), uri);
    lilv_node_free(uri);
}

Lv2World::~Lv2World()
{
    lilv_world_free(lilvWorld);
}

// The output buffer has the capacity in 64-bit words, one word for a remainder and 64 guard words:
// 32768 bytes give 4096 + 1 + 64 = 4161. Without a plug-in or after a failed instantiation the
// constructor returns early, which ok() reports.
Lv2Instance::Lv2Instance(Lv2World& world, const InstanceOptions& options)
    : world(world), setup(options), inputBuffer(kInputBytes / 8),
      outputBuffer(options.outputCapacity / 8 + 1 + kGuardWords), blockLength(options.maxBlockLength)
{
    if (world.plugin() == nullptr)
        return;
    UridMap& u = world.urids();
    const LV2_URID intType = u.map(LV2_ATOM__Int);
    // The option points at the blockLength member, so its value lives as long as the instance
    // does. The zeroed entry ends the list.
    optionList = {{LV2_OPTIONS_INSTANCE, 0, u.map(LV2_BUF_SIZE__maxBlockLength), sizeof(int32_t), intType,
                   &blockLength},
                  {LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr}};
    const LV2_Feature mapFeature{LV2_URID__map, u.mapFeature()};
    const LV2_Feature unmapFeature{LV2_URID__unmap, u.unmapFeature()};
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, optionList.data()};
    const LV2_Feature* withOptions[] = {&mapFeature, &unmapFeature, &optionsFeature, nullptr};
    const LV2_Feature* without[] = {&mapFeature, &unmapFeature, nullptr};
    instance = lilv_plugin_instantiate(world.plugin(), options.sampleRate,
                                       options.giveOptions ? withOptions : without);
    if (instance == nullptr)
        return;
    const uint32_t ports = lilv_plugin_get_num_ports(world.plugin());
    // Sized before the ports are connected, because the plug-in is given addresses inside this
    // vector. Resizing it later would leave those addresses dangling.
    controls.assign(ports, 0.f);
    std::vector<float> defaults(ports, 0.f);
    lilv_plugin_get_port_ranges_float(world.plugin(), nullptr, nullptr, defaults.data());
    for (uint32_t p = 0; p < ports; ++p)
    {
        if (p == qeb::cc_lissor::lv2::kMidiInPort)
            lilv_instance_connect_port(instance, p, inputBuffer.data());
        else if (p == qeb::cc_lissor::lv2::kMidiOutPort)
            lilv_instance_connect_port(instance, p, outputBuffer.data());
        else
        {
            // A port other than the two MIDI ones is taken as a float control and starts at the
            // default from its description.
            controls[p] = defaults[p];
            lilv_instance_connect_port(instance, p, &controls[p]);
        }
    }
    countersInterface = static_cast<const qeb::cc_lissor::lv2::CountersInterface*>(
        lilv_instance_get_extension_data(instance, qeb::cc_lissor::lv2::kCountersUri));
    lilv_instance_activate(instance);
}

Lv2Instance::~Lv2Instance()
{
    if (instance == nullptr)
        return;
    lilv_instance_deactivate(instance);
    lilv_instance_free(instance);
}

int Lv2Instance::portIndex(const char* symbol) const
{
    LilvNode* name = lilv_new_string(world.world(), symbol);
    const LilvPort* port = lilv_plugin_get_port_by_symbol(world.plugin(), name);
    lilv_node_free(name);
    return port != nullptr ? static_cast<int>(lilv_port_get_index(world.plugin(), port)) : -1;
}

void Lv2Instance::setControl(const char* symbol, float value)
{
    const int index = portIndex(symbol);
    if (index >= 0)
        controls[static_cast<size_t>(index)] = value;
}

// Reads the float the port is connected to, so an output control shows what the last run left
// there. An unknown symbol answers -1.
float Lv2Instance::control(const char* symbol) const
{
    const int index = portIndex(symbol);
    return index >= 0 ? controls[static_cast<size_t>(index)] : -1.f;
}

// Rebuilds the sequence from the start of the buffer. Events are written in the order given,
// without sorting, so the caller supplies them by rising frame.
void Lv2Instance::writeInput(const std::vector<InputEvent>& input, const std::optional<Position>& position)
{
    UridMap& u = world.urids();
    LV2_Atom_Forge forge;
    lv2_atom_forge_init(&forge, u.mapFeature());
    lv2_atom_forge_set_buffer(&forge, reinterpret_cast<uint8_t*>(inputBuffer.data()), kInputBytes);
    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head(&forge, &sequence, 0);
    if (position)
    {
        LV2_Atom_Forge_Frame object;
        lv2_atom_forge_frame_time(&forge, 0);
        lv2_atom_forge_object(&forge, &object, 0, u.map(LV2_TIME__Position));
        lv2_atom_forge_key(&forge, u.map(LV2_TIME__beatsPerMinute));
        lv2_atom_forge_float(&forge, position->bpm);
        lv2_atom_forge_key(&forge, u.map(LV2_TIME__beatsPerBar));
        lv2_atom_forge_float(&forge, position->beatsPerBar);
        lv2_atom_forge_key(&forge, u.map(LV2_TIME__beatUnit));
        lv2_atom_forge_int(&forge, position->beatUnit);
        lv2_atom_forge_key(&forge, u.map(LV2_TIME__speed));
        lv2_atom_forge_float(&forge, position->speed);
        lv2_atom_forge_pop(&forge, &object);
    }
    const LV2_URID midi = u.map(LV2_MIDI__MidiEvent);
    for (const InputEvent& e : input)
    {
        lv2_atom_forge_frame_time(&forge, e.frame);
        lv2_atom_forge_atom(&forge, static_cast<uint32_t>(e.bytes.size()), e.type != 0 ? e.type : midi);
        // The write also pads to 8 bytes, which keeps the next event aligned.
        if (!e.bytes.empty()) // an empty event is one of the cases the plug-in must take
            lv2_atom_forge_write(&forge, e.bytes.data(), static_cast<uint32_t>(e.bytes.size()));
    }
    lv2_atom_forge_pop(&forge, &sequence);
}

void Lv2Instance::prepare(const std::vector<InputEvent>& input)
{
    writeInput(input, std::nullopt);
}

void Lv2Instance::runPrepared(uint32_t frames)
{
    auto* out = reinterpret_cast<LV2_Atom_Sequence*>(outputBuffer.data());
    // By LV2 convention an output atom enters run as a Chunk whose size is the space available,
    // and the plug-in replaces it with its sequence. This has to be set again before each block,
    // since the last run overwrote it.
    out->atom.size = setup.outputCapacity;
    if (chunkType == 0)
        chunkType = world.urids().map(LV2_ATOM__Chunk);
    out->atom.type = chunkType;
    lilv_instance_run(instance, frames);
}

std::vector<OutputEvent> Lv2Instance::run(uint32_t frames, const std::vector<InputEvent>& input,
                                          const std::optional<Position>& position)
{
    writeInput(input, position);
    // The capacity rounded up to whole words: 20 bytes give 3, so the guard starts at byte 24. At
    // least one word is kept out of the guard because runPrepared writes the 8-byte atom header
    // even when the capacity is 0.
    const size_t used = std::max<size_t>(1, (setup.outputCapacity + 7) / 8);
    std::fill(outputBuffer.begin() + static_cast<std::ptrdiff_t>(used), outputBuffer.end(), kGuard);
    runPrepared(frames);
    std::vector<OutputEvent> events;
    const auto* out = reinterpret_cast<const LV2_Atom_Sequence*>(outputBuffer.data());
    // A capacity below 16 bytes cannot hold a sequence header, and a size below 8 has no sequence
    // body, so there is nothing to walk.
    if (setup.outputCapacity < sizeof(LV2_Atom_Sequence) || out->atom.size < sizeof(LV2_Atom_Sequence_Body))
        return events;
    LV2_ATOM_SEQUENCE_FOREACH(out, e)
    {
        // The bytes follow directly after the event's atom header. They are copied, as the next
        // run reuses the buffer.
        const auto* body = reinterpret_cast<const uint8_t*>(&e->body + 1);
        events.push_back({e->time.frames, std::vector<uint8_t>(body, body + e->body.size)});
    }
    return events;
}

// Meaningful after run, which refills the guard; runPrepared on its own does not.
bool Lv2Instance::outputOverrun() const
{
    const size_t used = std::max<size_t>(1, (setup.outputCapacity + 7) / 8);
    return std::any_of(outputBuffer.begin() + static_cast<std::ptrdiff_t>(used), outputBuffer.end(),
                       [](uint64_t w) { return w != kGuard; });
}

const qeb::cc_lissor::lv2::Counters& Lv2Instance::counters() const
{
    // Stands in when the plug-in offers no counters extension, so the returned reference is valid
    // either way.
    static const qeb::cc_lissor::lv2::Counters none;
    if (countersInterface == nullptr)
        return none;
    return *countersInterface->counters(lilv_instance_get_handle(instance));
}

// Cuts the input into blocks, with a shorter last one: 1000 samples at block size 512 run as 512
// and 488. A message at sample 600 enters the second block at frame 88, and output frames get the
// block's start added back. The messages must be sorted by sample, since next only moves forward,
// and blockSize must be above 0 for the loop to advance.
std::vector<kiv::host::MidiMessage> renderThroughLv2(Lv2Instance& instance,
                                                     const kiv::host::MidiSequence& input, int64_t samples,
                                                     int32_t blockSize, double sampleRate)
{
    std::vector<kiv::host::MidiMessage> output;
    size_t next = 0;
    // No real tempo equals -1, so the first block sends a position.
    double lastTempo = -1;
    std::vector<InputEvent> events;
    for (int64_t start = 0; start < samples; start += blockSize)
    {
        const auto n = static_cast<uint32_t>(std::min<int64_t>(blockSize, samples - start));
        events.clear();
        for (; next < input.messages.size() && input.messages[next].sample < start + n; ++next)
        {
            const kiv::host::MidiMessage& m = input.messages[next];
            uint8_t bytes[3];
            const size_t size = kiv::host::encodeMidiBytes(m, bytes);
            events.push_back({m.sample - start, std::vector<uint8_t>(bytes, bytes + size)});
        }
        std::optional<Position> position;
        // The tempo is read at the block's start, so a change inside a block reaches the plug-in
        // with the next one.
        const double tempo = input.tempoAt(static_cast<double>(start) / sampleRate);
        if (tempo != lastTempo)
        {
            position = Position{static_cast<float>(tempo)};
            lastTempo = tempo;
        }
        // Events that do not parse as MIDI are left out of the result.
        for (const OutputEvent& e : instance.run(n, events, position))
            if (auto m = kiv::host::parseMidiBytes(e.bytes.data(), e.bytes.size()))
            {
                m->sample = start + e.frame;
                output.push_back(*m);
            }
    }
    return output;
}

} // namespace kiv::lv2test
