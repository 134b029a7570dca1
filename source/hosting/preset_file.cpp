// VST 3 preset files: a reader that checks every offset before it trusts one, and the SDK's writer.
#include "hosting/preset_file.h"

#include "hosting/file_replacement.h"
#include "hosting/memory_stream.h"
#include "hosting/utf8_path.h"

#include "public.sdk/source/vst/vstpresetfile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <fstream>

namespace kiv::host
{

namespace
{

// Turns the bytes of a VST 3 preset into a Preset and back. Reading goes from readPresetFile,
// which limits the file's size, to parsePreset, which checks the header, and readChunkList, which
// checks offsets and sizes; after that the chunks are copied out by position. Writing goes through
// encodePreset, where the SDK writes its own chunks and withChunks appends the others, and
// writePresetFile then replaces the file. A failed check ends in refuse, so callers get a
// PresetError with the reason.
constexpr int64_t kClassIdDigits = 32;
constexpr int64_t kHeaderSize = 4 + 4 + kClassIdDigits + 8; // 'VST3', version, class id, list offset
constexpr int64_t kListHeadSize = 4 + 4;                    // 'List', entry count
constexpr int64_t kEntrySize = 4 + 8 + 8;                   // id, offset, size

using ChunkId = std::array<char, 4>;

constexpr ChunkId kComponentId{'C', 'o', 'm', 'p'};
constexpr ChunkId kControllerId{'C', 'o', 'n', 't'};
constexpr ChunkId kInfoId{'I', 'n', 'f', 'o'};

struct Entry
{
    ChunkId id;
    int64_t offset;
    int64_t size;
};

// Little-endian fields at offsets the caller has checked against the file's size.
class Fields
{
public:
    explicit Fields(std::span<const uint8_t> bytes) : bytes(bytes) {}

    // Goes from the last byte down, so 02 01 00 00 becomes 258. Four-byte fields are
    // sign-extended: FF FF FF FF comes back as -1, which lets readChunkList catch absurd counts
    // with a test for negative values.
    int64_t read(int64_t at, int width) const
    {
        uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = (value << 8) | bytes[static_cast<size_t>(at + i)];
        if (width == 4)
            return static_cast<int32_t>(static_cast<uint32_t>(value));
        return static_cast<int64_t>(value);
    }
    ChunkId id(int64_t at) const
    {
        ChunkId id{};
        std::memcpy(id.data(), bytes.data() + at, id.size());
        return id;
    }

private:
    std::span<const uint8_t> bytes;
};

std::string quoted(const ChunkId& id)
{
    std::string text = "'";
    // The id may come from a damaged file and hold control bytes; those show as '?', so a message
    // stays readable.
    for (char c : id)
        text += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    return text + "'";
}

bool isClassIdText(const std::string& text)
{
    return text.size() == kClassIdDigits &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Does not return, so the code after a check may rely on its condition; readPresetFile's catch
// ends with it instead of a return.
[[noreturn]] void refuse(const std::string& why)
{
    throw PresetError(why);
}

std::vector<Entry> readChunkList(const Fields& fields, int64_t fileSize)
{
    const int64_t listOffset = fields.read(40, 8);
    // Subtracting from fileSize cannot overflow, whereas adding to an offset near the largest
    // int64 could. A 176-byte file allows offsets 48 to 168. parsePreset has made sure of 48
    // bytes, so the difference is never negative.
    if (listOffset < kHeaderSize || listOffset > fileSize - kListHeadSize)
        refuse("the chunk list's offset " + std::to_string(listOffset) + " lies outside the file (" +
               std::to_string(fileSize) + " bytes): a truncated or damaged preset");
    if (fields.id(listOffset) != ChunkId{'L', 'i', 's', 't'})
        refuse("there is no chunk list ('List') at offset " + std::to_string(listOffset));
    const int64_t count = fields.read(listOffset + 4, 4);
    // Dividing the room that is left avoids multiplying an unchecked count: with the list at 148
    // in a 176-byte file, (176 - 148 - 8) / 20 allows one entry. The loop below then reads within
    // the file.
    if (count < 0 || count > (fileSize - listOffset - kListHeadSize) / kEntrySize)
        refuse("the chunk list names " + std::to_string(count) + " chunks, more than the " +
               std::to_string(fileSize) + " bytes of the file hold: a truncated or damaged preset");
    std::vector<Entry> entries;
    for (int64_t i = 0; i < count; ++i)
    {
        const int64_t at = listOffset + kListHeadSize + i * kEntrySize;
        // The 20 bytes of an entry hold the id at 0, the offset at 4 and the size at 12.
        Entry e{fields.id(at), fields.read(at + 4, 8), fields.read(at + 12, 8)};
        // Chunk data lies between the header and the list.
        if (e.offset < kHeaderSize || e.offset > listOffset || e.size < 0 || e.size > listOffset - e.offset)
            refuse("chunk " + quoted(e.id) + " (offset " + std::to_string(e.offset) + ", " +
                   std::to_string(e.size) + " bytes) lies outside the data between the header and the list");
        for (const Entry& other : entries)
            if (other.id == e.id)
                refuse("the chunk list names " + quoted(e.id) + " twice");
        entries.push_back(e);
    }
    // Sorting a copy makes comparing neighbours enough to find an overlap, while the caller gets
    // the list's own order. A chunk at 48 of 100 bytes may be followed by one at 148, but not at
    // 147.
    std::vector<Entry> byOffset = entries;
    std::sort(byOffset.begin(), byOffset.end(),
              [](const Entry& a, const Entry& b) { return a.offset < b.offset; });
    for (size_t i = 1; i < byOffset.size(); ++i)
        if (byOffset[i - 1].offset + byOffset[i - 1].size > byOffset[i].offset)
            refuse("chunks " + quoted(byOffset[i - 1].id) + " and " + quoted(byOffset[i].id) + " overlap");
    return entries;
}

void putLittleEndian(std::vector<uint8_t>& out, size_t at, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

void appendLittleEndian(std::vector<uint8_t>& out, uint64_t value, int width)
{
    out.resize(out.size() + static_cast<size_t>(width));
    putLittleEndian(out, out.size() - static_cast<size_t>(width), value, width);
}

// The SDK's writer knows only its own chunk ids: the others go after its chunks, the list moved behind
// them with their entries added.
std::vector<uint8_t> withChunks(std::vector<uint8_t> file, const std::vector<PresetChunk>& chunks)
{
    if (chunks.empty())
        return file;
    // fields looks into file's own storage, so both numbers are read before the first resize.
    const Fields fields(file);
    const int64_t listOffset = fields.read(40, 8);
    const int64_t count = fields.read(listOffset + 4, 4);
    // Keeps the SDK's entries as they are, since its chunks do not move; this relies on the list
    // being the last thing in the file.
    std::vector<uint8_t> entries(file.begin() + listOffset + kListHeadSize, file.end());
    file.resize(static_cast<size_t>(listOffset));
    for (const PresetChunk& chunk : chunks)
    {
        // The file's size before the data is added is the chunk's offset. With the list at 148, a
        // chunk of 10 bytes gets offset 148 and the list moves to 158.
        entries.insert(entries.end(), chunk.id.begin(), chunk.id.end());
        appendLittleEndian(entries, file.size(), 8);
        appendLittleEndian(entries, chunk.data.size(), 8);
        file.insert(file.end(), chunk.data.begin(), chunk.data.end());
    }
    putLittleEndian(file, 40, file.size(), 8);
    file.insert(file.end(), {'L', 'i', 's', 't'});
    appendLittleEndian(file, static_cast<uint64_t>(count) + chunks.size(), 4);
    file.insert(file.end(), entries.begin(), entries.end());
    return file;
}

} // namespace

void keepDescription(Preset& saved, const Preset& from)
{
    // Both are overwritten, also with nothing when from has none. A preset from capturePreset
    // carries neither, so saving it over an earlier one would otherwise lose them.
    saved.metaInfo = from.metaInfo;
    saved.otherChunks = from.otherChunks;
}

Preset parsePreset(std::span<const uint8_t> bytes)
{
    const auto fileSize = static_cast<int64_t>(bytes.size());
    if (fileSize < kHeaderSize)
        refuse("the file is " + std::to_string(fileSize) + " bytes long, too short for a preset's " +
               std::to_string(kHeaderSize) + "-byte header");
    const Fields fields(bytes);
    if (fields.id(0) != ChunkId{'V', 'S', 'T', '3'})
        refuse("the file is no VST 3 preset: it does not begin with 'VST3'");
    const int64_t version = fields.read(4, 4);
    if (version != 1)
        refuse("the preset's format version is " + std::to_string(version) + ", not 1");
    Preset preset;
    preset.classId.assign(reinterpret_cast<const char*>(bytes.data()) + 8, kClassIdDigits);
    if (!isClassIdText(preset.classId))
        refuse("the preset's class id is not 32 hexadecimal digits");

    // Tells a missing 'Comp' from one of 0 bytes, which is accepted.
    bool haveComponent = false;
    for (const Entry& e : readChunkList(fields, fileSize))
    {
        // Within bytes, since readChunkList lets through only entries that end at or before the
        // list.
        const auto first = bytes.begin() + e.offset;
        std::vector<uint8_t> data(first, first + e.size);
        if (e.id == kComponentId)
        {
            preset.componentState = std::move(data);
            haveComponent = true;
        }
        else if (e.id == kControllerId)
            preset.controllerState = std::move(data);
        else if (e.id == kInfoId)
            preset.metaInfo = std::move(data);
        else
            preset.otherChunks.push_back({e.id, std::move(data)});
    }
    if (!haveComponent)
        refuse("the preset holds no processor state (no 'Comp' chunk)");
    return preset;
}

std::vector<uint8_t> encodePreset(const Preset& preset)
{
    if (!isClassIdText(preset.classId))
        refuse("the class id \"" + preset.classId + "\" is not 32 hexadecimal digits");
    Steinberg::FUID classId;
    classId.fromString(preset.classId.c_str());
    MemoryStream file;
    MemoryStream component(preset.componentState);
    std::optional<MemoryStream> controller;
    // Without a controller state the SDK gets a null stream and writes no 'Cont'; an empty state
    // still gets a stream.
    if (preset.controllerState)
        controller.emplace(*preset.controllerState);
    const auto* info = preset.metaInfo ? reinterpret_cast<const char*>(preset.metaInfo->data()) : nullptr;
    const auto infoSize = preset.metaInfo ? static_cast<Steinberg::int32>(preset.metaInfo->size()) : 0;
    if (!Steinberg::Vst::PresetFile::savePreset(&file, classId, &component,
                                                controller ? &*controller : nullptr, info, infoSize))
        refuse("the preset could not be written");
    // Such a chunk could make the id appear twice in the list, which readChunkList refuses, or be
    // read back as the preset's own.
    for (const PresetChunk& chunk : preset.otherChunks)
        if (chunk.id == kComponentId || chunk.id == kControllerId || chunk.id == kInfoId)
            refuse("the chunk " + quoted(chunk.id) + " is the preset's own, not another's");
    return withChunks(file.copyBytes(), preset.otherChunks);
}

Preset readPresetFile(const std::string& path)
{
    // Looked at before it is opened: a FIFO would block the open, a device would never end.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(utf8Path(path), ec);
    if (!std::filesystem::exists(status))
        refuse(path + ": cannot be opened");
    if (!std::filesystem::is_regular_file(status))
        refuse(path + ": not a regular file, as a preset is");
    const auto tooLarge = [&](std::uintmax_t size)
    {
        refuse(path + ": " + std::to_string(size) + " bytes, too large for a preset (at most " +
               std::to_string(kMaxPresetFileBytes) + ")");
    };
    // On failure file_size answers the largest value, so ec is tested first; the read below then
    // decides.
    const std::uintmax_t size = std::filesystem::file_size(utf8Path(path), ec);
    if (!ec && size > kMaxPresetFileBytes)
        tooLarge(size);
    std::ifstream in(utf8Path(path), std::ios::binary);
    if (!in)
        refuse(path + ": cannot be opened");
    // One byte more than allowed: a file that has grown past the limit fills it, which shows the
    // excess without reading on.
    std::vector<uint8_t> bytes(kMaxPresetFileBytes + 1);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer sets eof and fail, which is the normal case, and gcount tells
    // the real length. bad means that the reading itself broke.
    if (in.bad())
        refuse(path + ": cannot be read");
    bytes.resize(static_cast<size_t>(in.gcount()));
    if (bytes.size() > kMaxPresetFileBytes) // it grew since it was looked at
        tooLarge(bytes.size());
    try
    {
        return parsePreset(bytes);
    }
    catch (const PresetError& e)
    {
        refuse(path + ": " + e.what());
    }
}

void writePresetFile(const std::string& path, const Preset& preset)
{
    // Encoded first, so a preset that is refused leaves the file at path as it was.
    const std::vector<uint8_t> bytes = encodePreset(preset);
    std::string why;
    if (!replaceFile(utf8Path(path), bytes, why))
        refuse(path + ": cannot be written (" + why + ")");
}

// Lets a caller learn of an unwritable path before there is a preset to save; the message has the
// same form as writePresetFile's.
void checkPresetDestination(const std::string& path)
{
    std::string why;
    if (!canReplaceFile(utf8Path(path), why))
        refuse(path + ": cannot be written (" + why + ")");
}

} // namespace kiv::host
