// SmfError: why a MIDI file was refused, and the byte offset where the reader found it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace kiv::smf
{

class SmfError : public std::runtime_error
{
public:
    SmfError(size_t offset, const std::string& reason);

    size_t offset() const { return offset_; }
    const std::string& reason() const { return reason_; }

private:
    size_t offset_;
    std::string reason_;
};

} // namespace kiv::smf
