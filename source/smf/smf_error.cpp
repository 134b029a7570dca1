// SmfError: the reason with its offset, as one line.
#include "smf/smf_error.h"

namespace kiv::smf
{

SmfError::SmfError(size_t offset, const std::string& reason)
    : std::runtime_error("byte " + std::to_string(offset) + ": " + reason), offset_(offset), reason_(reason)
{
}

} // namespace kiv::smf
