// demo_midi: writes the demo's input MIDI file.
#include "demo_midi/demo_sequence.h"
#include "lissor/smf_file.h"

#include <exception>
#include <iostream>

// Writes the sequence built by demoSequence() to the path given as the single argument, and
// returns 2 for wrong usage, 1 after an exception and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: demo_midi <output.mid>\n";
        return 2;
    }
    try
    {
        kiv::lissor::writeSmf(argv[1], kiv::lissor::demoSequence());
    }
    catch (const std::exception& e)
    {
        std::cerr << "demo_midi: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
