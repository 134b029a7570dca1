// Standard MIDI File reading and writing with portsmf's Alg_seq.
#include "lissor/smf_file.h"

#include <cstring> // allegro.h uses memcpy without including it

#include <allegro.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace kiv::lissor
{

namespace
{

// Clamps before it truncates, so a value outside int's range never reaches the cast. The negated
// test also sends NaN to low, because NaN > low is false. Callers that want rounding add 0.5 and
// floor first.
int clampInt(double value, int low, int high)
{
    if (!(value > low))
        return low;
    if (value > high)
        return high;
    return static_cast<int>(value);
}

// portsmf keeps controller values as reals: controls and pressure 0..1, bend -1..1.
int unitTo7Bit(double r)
{
    // Rounding to the nearest step undoes the division by 127 in writeSmf: 64 / 127.0 comes back
    // as 64 even if the product lands a hair below it.
    return clampInt(std::floor(r * 127.0 + 0.5), 0, 127);
}

// Accepts names such as "control7r", where the closing r is portsmf's type letter for a real
// value. number may have been changed even when the result is false, so it counts only after true.
bool controlNumber(const char* attribute, int& number)
{
    // "control<N>r"
    const size_t length = std::strlen(attribute);
    // The shortest match has nine characters: seven for "control", one digit and the r.
    if (length < 9 || std::strncmp(attribute, "control", 7) != 0 || attribute[length - 1] != 'r')
        return false;
    number = 0;
    for (size_t i = 7; i + 1 < length; ++i)
    {
        if (attribute[i] < '0' || attribute[i] > '9')
            return false;
        number = number * 10 + (attribute[i] - '0');
    }
    return number <= 127;
}

// Turns one portsmf update into at most one message. Each branch tests the value type before it
// calls the getter for that type, since the update holds a single value of one type.
void addUpdate(MidiSequence& out, Alg_update* update)
{
    const char* attribute = update->get_attribute();
    MidiMessage m;
    m.seconds = update->time;
    m.channel = static_cast<int>(update->chan);
    // portsmf uses channel -1 for events that belong to no channel; they stop here.
    if (m.channel < 0 || m.channel > 15)
        return;
    const char type = update->get_update_type();
    int number = 0;
    if (type == 'r' && controlNumber(attribute, number))
    {
        m.kind = MidiKind::ControlChange;
        m.data1 = number;
        m.data2 = unitTo7Bit(update->get_real_value());
    }
    else if (type == 'r' && std::strcmp(attribute, "bendr") == 0)
    {
        m.kind = MidiKind::PitchBend;
        // The centre is 8192: -1 gives 0, 0 gives 8192, and 1 gives 16384, which the clamp brings
        // down to the 14-bit limit of 16383.
        m.data1 = clampInt(std::floor(update->get_real_value() * 8192.0 + 8192.0 + 0.5), 0, 16383);
    }
    else if (type == 'r' && std::strcmp(attribute, "pressurer") == 0)
    {
        // The identifier separates the two pressures: negative means the whole channel, anything
        // else is the key. Both keep the pressure in data2; data1 holds the key or 0.
        const long key = update->get_identifier();
        m.kind = key < 0 ? MidiKind::ChannelPressure : MidiKind::PolyPressure;
        m.data1 = key < 0 ? 0 : static_cast<int>(std::clamp<long>(key, 0, 127));
        m.data2 = unitTo7Bit(update->get_real_value());
    }
    else if (type == 'i' && std::strcmp(attribute, "programi") == 0)
    {
        m.kind = MidiKind::ProgramChange;
        m.data1 = static_cast<int>(std::clamp<long>(update->get_integer_value(), 0, 127));
    }
    else
        return; // meta information: names, key and time signatures, ...
    out.messages.push_back(m);
}

// Splits a note with a duration into a note on and a note off. The two are appended together, so
// the list is out of time order until readSmf sorts it.
void addNote(MidiSequence& out, Alg_note* note)
{
    if (note->chan < 0 || note->chan > 15)
        return;
    const int pitch = clampInt(std::floor(note->pitch + 0.5), 0, 127);
    // Loudness stays at 1 or above, since a MIDI note on with velocity 0 means note off.
    const int velocity = clampInt(std::floor(note->loud + 0.5), 1, 127);
    out.messages.push_back({note->time, -1, MidiKind::NoteOn, static_cast<int>(note->chan), pitch, velocity});
    out.messages.push_back({note->time + std::max(0.0, note->dur), -1, MidiKind::NoteOff,
                            static_cast<int>(note->chan), pitch, 0});
}

// A file without a tempo event plays at 120 BPM by the MIDI file standard, where portsmf assumes 100.
bool hasTempoEvent(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return bytes.find("\xFF\x51\x03") != std::string::npos;
}

} // namespace

MidiSequence readSmf(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("no MIDI file at " + path);
    Alg_seq seq(path.c_str(), true);
    if (seq.get_read_error() != alg_no_error)
        throw std::runtime_error("cannot read the MIDI file " + path);
    if (!hasTempoEvent(path))
    {
        // In beats, events keep their musical position while the tempo under them changes. A note
        // at beat 1 lies at 0.6 s with portsmf's 100 BPM and moves to 0.5 s once 120 is inserted.
        seq.convert_to_beats();
        seq.insert_tempo(120.0, 0.0);
    }
    // Message and tempo times are taken in seconds, so this comes before any event is read.
    seq.convert_to_seconds();

    MidiSequence out;
    if (Alg_time_map* map = seq.get_time_map())
    {
        for (long i = 0; i < map->beats.len; ++i)
        {
            const Alg_beat& point = map->beats[static_cast<int>(i)];
            // get_tempo answers in beats per second: 2.0 becomes 120 BPM. The next test drops
            // zero, negative, NaN and infinite results.
            const double bpm = map->get_tempo(point.beat) * 60.0;
            if (!(bpm > 0) || !std::isfinite(bpm))
                continue;
            // A map point that leaves the tempo as it was adds no entry, so neighbouring entries
            // in tempi differ.
            if (!out.tempi.empty() && std::fabs(out.tempi.back().bpm - bpm) < 1e-9)
                continue;
            out.tempi.push_back({point.time, point.beat, bpm});
        }
    }
    for (int t = 0; t < seq.tracks(); ++t)
    {
        Alg_track& track = *seq.track(t);
        for (int i = 0; i < track.length(); ++i)
        {
            Alg_event* e = track[i];
            if (e->is_note())
                addNote(out, static_cast<Alg_note*>(e));
            else if (e->is_update())
                addUpdate(out, static_cast<Alg_update*>(e));
        }
    }
    out.sort();
    out.durationSeconds = seq.get_real_dur();
    // The duration reaches at least to the last message, even where that lies after portsmf's own
    // end.
    for (const MidiMessage& m : out.messages)
        out.durationSeconds = std::max(out.durationSeconds, m.seconds);
    return out;
}

// Works in two passes: the first finds where each note ends, the second creates the events.
// portsmf wants a note's duration when the note is made, so the note offs have to be matched
// beforehand.
void writeSmf(const std::string& path, const MidiSequence& sequence)
{
    Alg_seq seq;
    // Tempo changes are placed by beat, so they go in while the sequence counts beats; the switch
    // back to seconds then matches the times of the messages added below.
    seq.convert_to_beats();
    if (sequence.tempi.empty())
        seq.insert_tempo(120.0, 0.0);
    for (const TempoChange& t : sequence.tempi)
        seq.insert_tempo(t.bpm, t.beat);
    seq.convert_to_seconds();

    double end = sequence.durationSeconds;
    for (const MidiMessage& m : sequence.messages)
        end = std::max(end, m.seconds);

    // Pending note ons per (channel, pitch), in order, so that repeated notes pair first-in first-out.
    std::multimap<std::pair<int, int>, size_t> open;
    // Each entry starts at the end of the sequence, and a matching note off overwrites it. What
    // remains is the end of a note that was never released. Entries of other message kinds are not
    // read.
    std::vector<double> noteEnds(sequence.messages.size(), end);
    for (size_t i = 0; i < sequence.messages.size(); ++i)
    {
        const MidiMessage& m = sequence.messages[i];
        const auto key = std::make_pair(m.channel, m.data1);
        if (m.kind == MidiKind::NoteOn)
            open.emplace(key, i);
        else if (m.kind == MidiKind::NoteOff)
        {
            auto it = open.find(key);
            if (it != open.end())
            {
                // Erasing the matched note on keeps a second note off from ending the same note
                // again.
                noteEnds[it->second] = m.seconds;
                open.erase(it);
            }
        }
    }

    for (size_t i = 0; i < sequence.messages.size(); ++i)
    {
        const MidiMessage& m = sequence.messages[i];
        const int channel = std::clamp(m.channel, 0, 15);
        Alg_update* update = nullptr;
        switch (m.kind)
        {
        case MidiKind::NoteOn:
        {
            const float pitch = static_cast<float>(std::clamp(m.data1, 0, 127));
            Alg_note* note = seq.create_note(m.seconds, channel, std::clamp(m.data1, 0, 127), pitch,
                                             static_cast<float>(std::clamp(m.data2, 1, 127)),
                                             std::max(0.0, noteEnds[i] - m.seconds));
            seq.add_event(note, 0);
            break;
        }
        case MidiKind::NoteOff:
            break; // part of its note
        case MidiKind::ControlChange:
            update = seq.create_update(m.seconds, channel, -1);
            // Builds the attribute that controlNumber parses, such as "control7r" for controller
            // 7.
            update->set_real_value(("control" + std::to_string(std::clamp(m.data1, 0, 127)) + "r").c_str(),
                                   std::clamp(m.data2, 0, 127) / 127.0);
            break;
        case MidiKind::PitchBend:
            update = seq.create_update(m.seconds, channel, -1);
            // The inverse of the reading side: 8192 gives 0, and 16383 gives 8191 / 8192, which
            // reads back as 16383.
            update->set_real_value("bendr", (std::clamp(m.data1, 0, 16383) - 8192) / 8192.0);
            break;
        case MidiKind::ChannelPressure:
            update = seq.create_update(m.seconds, channel, -1);
            update->set_real_value("pressurer", std::clamp(m.data2, 0, 127) / 127.0);
            break;
        case MidiKind::PolyPressure:
            update = seq.create_update(m.seconds, channel, std::clamp(m.data1, 0, 127));
            update->set_real_value("pressurer", std::clamp(m.data2, 0, 127) / 127.0);
            break;
        case MidiKind::ProgramChange:
            update = seq.create_update(m.seconds, channel, -1);
            update->set_integer_value("programi", std::clamp(m.data1, 0, 127));
            break;
        }
        // Notes were added in their own branch and note offs add nothing, so update is still null
        // for both.
        if (update)
            seq.add_event(update, 0);
    }
    if (!seq.smf_write(path.c_str()))
        throw std::runtime_error("cannot write the MIDI file " + path);
}

} // namespace kiv::lissor
