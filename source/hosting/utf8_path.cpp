// File paths to and from UTF-8 text, through the standard library's own UTF-8 forms.
#include "hosting/utf8_path.h"

namespace kiv::host
{

std::filesystem::path utf8Path(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string utf8Text(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace kiv::host
