// The URIDs the plug-in reads and writes, mapped once through the host's urid:map.
#pragma once

#include "lv2/urid/urid.h"

namespace qeb::cc_lissor::lv2
{

struct Urids
{
    explicit Urids(const LV2_URID_Map& map);

    LV2_URID atomBlank, atomObject, atomSequence, atomChunk, atomFloat, atomDouble, atomInt, atomLong;
    LV2_URID midiEvent;
    LV2_URID timePosition, timeBeatsPerMinute, timeBeatsPerBar, timeBeatUnit, timeSpeed;
    LV2_URID stateChunk, stateEditor;
    LV2_URID maxBlockLength, nominalBlockLength;
};

} // namespace qeb::cc_lissor::lv2
