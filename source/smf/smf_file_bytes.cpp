// readSmfFile: the file system's side of the reader.
#include "smf/smf_file_bytes.h"

#include "smf/smf_error.h"
#include "smf/smf_reader.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace kiv::smf
{

// Takes a path through four gates to a parsed File: it must be a regular file, its size must be
// within maxBytes, its bytes must be read in full, and readSmf must accept them. Each of these
// refusals leaves as a std::runtime_error that shows `name`, not `path`.
File readSmfFile(const std::filesystem::path& path, const std::string& name, size_t maxBytes)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw std::runtime_error("no MIDI file at " + name);
    const auto size = std::filesystem::file_size(path, ec);
    if (ec)
        throw std::runtime_error(name + ": cannot read its size: " + ec.message());
    // Checked before the buffer is allocated, so an oversized file costs no memory. A size equal
    // to maxBytes passes.
    if (size > maxBytes)
        throw std::runtime_error(name + ": " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(maxBytes) + " a MIDI file may have here");
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot read the MIDI file " + name);
    try
    {
        return readSmf(bytes);
    }
    catch (const SmfError& e)
    {
        // The offset goes on as text only: callers here get no SmfError to ask for it.
        throw std::runtime_error(name + ": " + e.what());
    }
}

} // namespace kiv::smf
