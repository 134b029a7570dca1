// VST 3 preset files (.vstpreset): the chunks a DAW saves, read with every offset checked and written by the
// SDK's own preset writer.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace kiv::host
{

// A chunk of a preset file that this host does not read ('Prog', another host's), kept as it came.
struct PresetChunk
{
    std::array<char, 4> id{};
    std::vector<uint8_t> data;
    bool operator==(const PresetChunk&) const = default;
};

// What a preset file holds for a host: the processor's class and the two halves' state chunks.
struct Preset
{
    std::string classId;                                 // the processor's class id, 32 hexadecimal digits
    std::vector<uint8_t> componentState;                 // 'Comp': what the processor's getState wrote
    std::optional<std::vector<uint8_t>> controllerState; // 'Cont': what the controller's getState wrote
    std::optional<std::vector<uint8_t>> metaInfo;        // 'Info': the preset's XML description, kept as is
    std::vector<PresetChunk> otherChunks;                // the rest, in the file's order
};

// A preset saved in place of another keeps what the other says of itself ('Info') and the chunks this host
// does not read.
void keepDescription(Preset& saved, const Preset& from);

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
// PresetFile writes them, with the other chunks after those. Throws PresetError for a class id that is not
// 32 hexadecimal digits.
std::vector<uint8_t> encodePreset(const Preset& preset);

// A preset is a few hundred bytes: a larger file is no preset.
constexpr std::uintmax_t kMaxPresetFileBytes = 4u << 20;

// The same on files named by UTF-8 paths; a file that cannot be read or written is a PresetError too. Only
// a regular file of at most kMaxPresetFileBytes is read (never a device or a FIFO). The writer replaces
// the file all at once: when it fails, an existing file stays as it was.
Preset readPresetFile(const std::string& path);
void writePresetFile(const std::string& path, const Preset& preset);
// Throws the PresetError that writePresetFile would for a destination it cannot write to now.
void checkPresetDestination(const std::string& path);

} // namespace kiv::host
