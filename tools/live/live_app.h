// lissor live: the plug-in as a real-time JACK MIDI program, with its editor in a window when asked.
#pragma once

#include "hosting/parameter_values.h"
#include "hosting/preset_file.h"

#include <optional>
#include <string>
#include <vector>

namespace kiv::live
{

struct LiveOptions
{
    std::string bundle;
    std::string name = "CC Lissor";
    std::vector<std::string> connectIn, connectOut;
    double tempo = 120.0; // when no timebase master gives one
    bool editor = false;
    std::optional<host::Preset> preset;       // applied before the first period
    std::vector<host::ParameterValue> values; // then these, in order
    std::string savePreset;                   // the state written here at the end, when given
};

// Runs until Ctrl-C (SIGINT, SIGTERM), the window's closing or the server's going: 0 for the first two,
// non-zero for the last and for every failure to start, each told in one line on stderr.
int runLive(const LiveOptions& options);

// Prints the server's MIDI ports, one a line; non-zero without a server.
int listLivePorts();

} // namespace kiv::live
