// VST 3 preset files (.vstpreset): the chunks a DAW saves, read with every offset checked and written by the
// SDK's own preset writer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiv::host
{

// What a preset file holds for a host: the processor's class and the two halves' state chunks.
struct Preset
{
    std::string classId;                                 // the processor's class id, 32 hexadecimal digits
    std::vector<uint8_t> componentState;                 // 'Comp': what the processor's getState wrote
    std::optional<std::vector<uint8_t>> controllerState; // 'Cont': what the controller's getState wrote
    std::optional<std::vector<uint8_t>> metaInfo;        // 'Info': the preset's XML description, kept as is
};

// A file that is no usable preset, or a preset a plug-in cannot take; what() says which and why.
class PresetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Reads a preset file's bytes. The chunk list may come in any order and may name chunks we do not use
// (they are skipped); everything is checked before anything is returned: the magic, the class id's digits,
// the list's place, every chunk inside the file and clear of the header, the list and the others, no id
// twice, a 'Comp' present. Throws PresetError.
Preset parsePreset(std::span<const uint8_t> bytes);

// The file's bytes: header, 'Comp', 'Cont' and 'Info' (those present) and the chunk list, as the SDK's
// PresetFile writes them. Throws PresetError for a class id that is not 32 hexadecimal digits.
std::vector<uint8_t> encodePreset(const Preset& preset);

// The same on files named by UTF-8 paths; a file that cannot be read or written is a PresetError too.
Preset readPresetFile(const std::string& path);
void writePresetFile(const std::string& path, const Preset& preset);

} // namespace kiv::host
