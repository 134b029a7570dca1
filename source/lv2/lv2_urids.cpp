// Urids: the host's numbers for the URIs the plug-in uses.
#include "lv2/lv2_urids.h"

#include "lv2/lv2_ports.h"

#include "lv2/atom/atom.h"
#include "lv2/buf-size/buf-size.h"
#include "lv2/midi/midi.h"
#include "lv2/time/time.h"

namespace qeb::cc_lissor::lv2
{

namespace
{
// Asks the host once, at construction, for the integer that stands for each URI, so that later
// code can compare numbers instead of strings. The map's own handle goes back with every call,
// because the host's function finds its data through it.
LV2_URID mapped(const LV2_URID_Map& map, const char* uri)
{
    return map.map(map.handle, uri);
}
} // namespace

// Members are initialised in the order the header declares them, whatever order is written here,
// so keep both lists alike. The map is used during construction and not kept.
Urids::Urids(const LV2_URID_Map& map)
    : atomBlank(mapped(map, LV2_ATOM__Blank)), atomObject(mapped(map, LV2_ATOM__Object)),
      atomSequence(mapped(map, LV2_ATOM__Sequence)), atomChunk(mapped(map, LV2_ATOM__Chunk)),
      atomFloat(mapped(map, LV2_ATOM__Float)), atomDouble(mapped(map, LV2_ATOM__Double)),
      atomInt(mapped(map, LV2_ATOM__Int)), atomLong(mapped(map, LV2_ATOM__Long)),
      midiEvent(mapped(map, LV2_MIDI__MidiEvent)), timePosition(mapped(map, LV2_TIME__Position)),
      timeBeatsPerMinute(mapped(map, LV2_TIME__beatsPerMinute)),
      timeBeatsPerBar(mapped(map, LV2_TIME__beatsPerBar)), timeBeatUnit(mapped(map, LV2_TIME__beatUnit)),
      timeSpeed(mapped(map, LV2_TIME__speed)), stateChunk(mapped(map, kStateChunkUri)),
      stateEditor(mapped(map, kStateEditorUri)), maxBlockLength(mapped(map, LV2_BUF_SIZE__maxBlockLength)),
      nominalBlockLength(mapped(map, LV2_BUF_SIZE__nominalBlockLength))
{
}

} // namespace qeb::cc_lissor::lv2
