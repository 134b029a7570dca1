// Standard MIDI Files as MidiSequences: channel messages at the tempo map's times, and back.
#include "lissor/smf_file.h"

#include "hosting/file_replacement.h"
#include "hosting/midi_bytes.h"
#include "lissor/clock_text.h"
#include "smf/merged_events.h"
#include "smf/smf_file_bytes.h"
#include "smf/smf_writer.h"
#include "smf/tempo_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace kiv::lissor
{

namespace
{

constexpr uint32_t kTicksPerQuarter = 600;

// "223698.125 s (62:08:18)": the seconds to compare with --max-length, and a clock to read.
std::string secondsText(double seconds)
{
    char text[48];
    std::snprintf(text, sizeof text, "%.10g s", seconds);
    return std::string(text) + " (" + clockText(seconds) + ")";
}

// The sequence's tempo map, from seconds to ticks of the file written.
class TickClock
{
public:
    explicit TickClock(const std::vector<host::TempoChange>& tempi)
        : tempi_(tempi.empty() ? std::vector<host::TempoChange>{{0.0, 0.0, 120.0}} : tempi)
    {
    }

    double beat(double seconds) const
    {
        const host::TempoChange* t = &tempi_.front();
        for (const host::TempoChange& c : tempi_)
            if (c.seconds <= seconds)
                t = &c;
        return t->beat + (seconds - t->seconds) * (t->bpm / 60.0);
    }
    static uint64_t tickOfBeat(double beat)
    {
        return static_cast<uint64_t>(std::max<long long>(0, std::llround(beat * kTicksPerQuarter)));
    }
    uint64_t tick(double seconds) const { return tickOfBeat(beat(seconds)); }
    const std::vector<host::TempoChange>& tempi() const { return tempi_; }

private:
    std::vector<host::TempoChange> tempi_;
};

smf::Event channelEvent(uint64_t tick, uint8_t status, int data1, int data2)
{
    smf::Event e;
    e.tick = tick;
    e.status = status;
    e.data[0] = static_cast<uint8_t>(std::clamp(data1, 0, 127));
    e.data[1] = static_cast<uint8_t>(std::clamp(data2, 0, 127));
    return e;
}

smf::Event tempoEvent(uint64_t tick, double bpm)
{
    // Halves to even, as the files this writer replaces had them.
    const auto micros = static_cast<uint32_t>(std::clamp(std::nearbyint(60e6 / bpm), 1.0, double{0xFFFFFF}));
    smf::Event e;
    e.tick = tick;
    e.kind = smf::EventKind::Meta;
    e.status = smf::meta::kTempo;
    e.payload = {static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
                 static_cast<uint8_t>(micros)};
    return e;
}

} // namespace

host::MidiSequence readSmf(const std::string& path, double maxSeconds)
{
    const smf::File file = smf::readSmfFile(path, path);
    const smf::TempoMap map(file);
    host::MidiSequence out;
    for (const smf::TempoMap::Point& p : map.points())
    {
        const double beat = out.tempi.empty()
                                ? 0.0
                                : out.tempi.back().beat +
                                      (p.seconds - out.tempi.back().seconds) * out.tempi.back().bpm / 60.0;
        out.tempi.push_back({p.seconds, beat, smf::TempoMap::bpm(p.microsPerQuarter)});
    }
    for (const smf::TrackEvent& te : smf::mergedEvents(file))
    {
        const smf::Event& e = *te.event;
        const double seconds = map.seconds(e.tick);
        if (seconds > maxSeconds)
            throw std::runtime_error(path + ": byte " + std::to_string(e.offset) + ": an event at " +
                                     secondsText(seconds) + ", past the " + secondsText(maxSeconds) +
                                     " a render may last (--max-length)");
        out.durationSeconds = std::max(out.durationSeconds, seconds);
        if (e.kind != smf::EventKind::Channel)
            continue;
        const uint8_t bytes[3] = {e.status, e.data[0], e.data[1]};
        if (auto m = host::parseMidiBytes(bytes, 1 + smf::Event::dataBytes(e.status)))
        {
            m->seconds = seconds;
            m->sample = -1;
            out.messages.push_back(*m);
        }
    }
    return out;
}

void writeSmf(const std::string& path, const host::MidiSequence& sequence)
{
    const TickClock clock(sequence.tempi);
    double end = sequence.durationSeconds;
    for (const host::MidiMessage& m : sequence.messages)
        end = std::max(end, m.seconds);

    // A note off goes with the earliest open note on of its channel and pitch; it is written when the
    // next message after it is, so that it comes before everything of the same tick.
    std::multimap<std::pair<int, int>, size_t> open;
    std::vector<double> noteEnds(sequence.messages.size(), end);
    for (size_t i = 0; i < sequence.messages.size(); ++i)
    {
        const host::MidiMessage& m = sequence.messages[i];
        const auto key = std::make_pair(m.channel, m.data1);
        if (m.kind == host::MidiKind::NoteOn)
            open.emplace(key, i);
        else if (m.kind == host::MidiKind::NoteOff)
            if (auto it = open.find(key); it != open.end())
            {
                noteEnds[it->second] = m.seconds;
                open.erase(it);
            }
    }

    smf::File file;
    file.format = 1;
    file.division.ticksPerQuarter = kTicksPerQuarter;
    smf::Track& track = file.tracks.emplace_back();
    // Note offs and tempo changes wait here until the next message at or after their tick, in tick order and,
    // at one tick, in the order they came. Tempo changes before the first message's tick come first; the
    // others join after that message, so that one at its tick follows it, as in the files this writer
    // replaces.
    std::multimap<uint64_t, smf::Event> pending;
    uint64_t last = 0;
    // Ticks never go back, even where the sequence's tempo map does not add up.
    const auto put = [&](smf::Event e)
    {
        e.tick = std::max(e.tick, last);
        last = e.tick;
        track.events.push_back(std::move(e));
    };
    const auto catchUp = [&](uint64_t tick)
    {
        while (!pending.empty() && pending.begin()->first <= tick)
        {
            put(pending.begin()->second);
            pending.erase(pending.begin());
        }
    };
    bool tempiPending = false;
    // Before the first message (at `first`) the changes before it, after it the others.
    const auto addTempi = [&](uint64_t first, bool before)
    {
        for (const host::TempoChange& t : clock.tempi())
        {
            const uint64_t tick = TickClock::tickOfBeat(t.beat);
            if (before && tick < first)
                put(tempoEvent(tick, t.bpm));
            else if (!before && tick >= first)
                pending.emplace(tick, tempoEvent(tick, t.bpm));
        }
        tempiPending = !before;
    };
    for (size_t i = 0; i < sequence.messages.size(); ++i)
    {
        const host::MidiMessage& m = sequence.messages[i];
        if (m.kind == host::MidiKind::NoteOff)
            continue; // written with its note on
        const uint64_t tick = clock.tick(m.seconds);
        if (!tempiPending)
            addTempi(tick, true);
        catchUp(tick);
        const int channel = std::clamp(m.channel, 0, 15);
        switch (m.kind)
        {
        case host::MidiKind::NoteOn:
        {
            put(channelEvent(tick, 0x90 | channel, m.data1, std::clamp(m.data2, 1, 127)));
            // The end as the note's start plus its length, to the last bit as the files this writer replaces.
            const uint64_t end = clock.tick(m.seconds + std::max(0.0, noteEnds[i] - m.seconds));
            pending.emplace(end, channelEvent(end, 0x90 | channel, m.data1, 0));
            break;
        }
        case host::MidiKind::NoteOff:
            break;
        case host::MidiKind::ControlChange:
            put(channelEvent(tick, 0xB0 | channel, m.data1, m.data2));
            break;
        case host::MidiKind::PitchBend:
        {
            const int bend = std::clamp(m.data1, 0, 16383);
            put(channelEvent(tick, 0xE0 | channel, bend & 0x7F, bend >> 7));
            break;
        }
        case host::MidiKind::ChannelPressure:
            put(channelEvent(tick, 0xD0 | channel, m.data2, 0));
            break;
        case host::MidiKind::PolyPressure:
            put(channelEvent(tick, 0xA0 | channel, m.data1, m.data2));
            break;
        case host::MidiKind::ProgramChange:
            put(channelEvent(tick, 0xC0 | channel, m.data1, 0));
            break;
        }
        if (!tempiPending)
            addTempi(tick, false);
    }
    if (!tempiPending)
        addTempi(0, false);
    catchUp(UINT64_MAX);
    // All at once, beside the target and renamed over it: a render that fails to write (a full disk) leaves
    // the file that was there before whole.
    const std::vector<uint8_t> bytes = smf::writeSmf(file);
    std::string why;
    if (!host::replaceFile(path, bytes, why))
        throw std::runtime_error("cannot write the MIDI file " + path + " (" + why + ")");
}

} // namespace kiv::lissor
