// Standard MIDI Files as MidiSequences: channel messages at the tempo map's times, and back.
#include "lissor/smf_file.h"

#include "hosting/midi_bytes.h"
#include "lissor/clock_text.h"
#include "smf/merged_events.h"
#include "smf/smf_file_bytes.h"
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
    explicit TickClock(const std::vector<TempoChange>& tempi)
        : tempi_(tempi.empty() ? std::vector<TempoChange>{{0.0, 0.0, 120.0}} : tempi)
    {
    }

    uint64_t tick(double seconds) const
    {
        const TempoChange* t = &tempi_.front();
        for (const TempoChange& c : tempi_)
            if (c.seconds <= seconds)
                t = &c;
        const double beat = t->beat + (seconds - t->seconds) * (t->bpm / 60.0);
        return static_cast<uint64_t>(std::max<long long>(0, std::llround(beat * kTicksPerQuarter)));
    }
    const std::vector<TempoChange>& tempi() const { return tempi_; }

private:
    std::vector<TempoChange> tempi_;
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
    const auto micros = static_cast<uint32_t>(std::clamp<long long>(std::llround(60e6 / bpm), 1, 0xFFFFFF));
    smf::Event e;
    e.tick = tick;
    e.kind = smf::EventKind::Meta;
    e.status = smf::meta::kTempo;
    e.payload = {static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
                 static_cast<uint8_t>(micros)};
    return e;
}

} // namespace

MidiSequence readSmf(const std::string& path, double maxSeconds)
{
    const smf::File file = smf::readSmfFile(path, path);
    const smf::TempoMap map(file);
    MidiSequence out;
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
        if (auto m = parseMidiBytes(bytes, 1 + smf::Event::dataBytes(e.status)))
        {
            m->seconds = seconds;
            m->sample = -1;
            out.messages.push_back(*m);
        }
    }
    return out;
}

void writeSmf(const std::string& path, const MidiSequence& sequence)
{
    const TickClock clock(sequence.tempi);
    double end = sequence.durationSeconds;
    for (const MidiMessage& m : sequence.messages)
        end = std::max(end, m.seconds);

    // A note off goes with the earliest open note on of its channel and pitch; it is written when the
    // next message after it is, so that it comes before everything of the same tick.
    std::multimap<std::pair<int, int>, size_t> open;
    std::vector<double> noteEnds(sequence.messages.size(), end);
    for (size_t i = 0; i < sequence.messages.size(); ++i)
    {
        const MidiMessage& m = sequence.messages[i];
        const auto key = std::make_pair(m.channel, m.data1);
        if (m.kind == MidiKind::NoteOn)
            open.emplace(key, i);
        else if (m.kind == MidiKind::NoteOff)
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
    std::multimap<uint64_t, smf::Event> pendingOffs;
    std::vector<smf::Event> tempi;
    for (const TempoChange& t : clock.tempi())
        tempi.push_back(tempoEvent(static_cast<uint64_t>(std::llround(t.beat * kTicksPerQuarter)), t.bpm));
    size_t nextTempo = 0;
    uint64_t last = 0;
    // Ticks never go back, even where the sequence's tempo map does not add up.
    const auto put = [&](smf::Event e)
    {
        e.tick = std::max(e.tick, last);
        last = e.tick;
        track.events.push_back(std::move(e));
    };
    // The note offs due by `tick` and the tempo changes before it (or at it), in tick order, a note off first
    // at a tie.
    const auto catchUp = [&](uint64_t tick, bool tempoAtTick)
    {
        for (;;)
        {
            const bool off = !pendingOffs.empty() && pendingOffs.begin()->first <= tick;
            const bool tempo = nextTempo < tempi.size() && (tempi[nextTempo].tick < tick ||
                                                            (tempoAtTick && tempi[nextTempo].tick == tick));
            if (off && (!tempo || pendingOffs.begin()->first <= tempi[nextTempo].tick))
            {
                put(pendingOffs.begin()->second);
                pendingOffs.erase(pendingOffs.begin());
            }
            else if (tempo)
                put(tempi[nextTempo++]);
            else
                return;
        }
    };
    for (size_t i = 0; i < sequence.messages.size(); ++i)
    {
        const MidiMessage& m = sequence.messages[i];
        if (m.kind == MidiKind::NoteOff)
            continue; // written with its note on
        const uint64_t tick = clock.tick(m.seconds);
        catchUp(tick, false);
        const int channel = std::clamp(m.channel, 0, 15);
        switch (m.kind)
        {
        case MidiKind::NoteOn:
            put(channelEvent(tick, 0x90 | channel, m.data1, std::clamp(m.data2, 1, 127)));
            pendingOffs.emplace(clock.tick(noteEnds[i]),
                                channelEvent(clock.tick(noteEnds[i]), 0x90 | channel, m.data1, 0));
            break;
        case MidiKind::NoteOff:
            break;
        case MidiKind::ControlChange:
            put(channelEvent(tick, 0xB0 | channel, m.data1, m.data2));
            break;
        case MidiKind::PitchBend:
        {
            const int bend = std::clamp(m.data1, 0, 16383);
            put(channelEvent(tick, 0xE0 | channel, bend & 0x7F, bend >> 7));
            break;
        }
        case MidiKind::ChannelPressure:
            put(channelEvent(tick, 0xD0 | channel, m.data2, 0));
            break;
        case MidiKind::PolyPressure:
            put(channelEvent(tick, 0xA0 | channel, m.data1, m.data2));
            break;
        case MidiKind::ProgramChange:
            put(channelEvent(tick, 0xC0 | channel, m.data1, 0));
            break;
        }
        if (nextTempo < tempi.size() && tempi[nextTempo].tick == tick)
            put(tempi[nextTempo++]);
    }
    catchUp(UINT64_MAX, true);
    smf::writeSmfFile(path, path, file);
}

} // namespace kiv::lissor
