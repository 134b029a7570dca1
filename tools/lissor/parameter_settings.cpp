// "TITLE=VALUE" settings through the declarations' plain-to-normalised rule.
#include "lissor/parameter_settings.h"

#include "lissor/plain_parameters.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace kiv::lissor
{

namespace
{

// Turns a "TITLE=VALUE" text into a parameter id and normalised value. parseSetting splits and
// trims the text, finds the declaration by title, reads the number and leaves the range check to
// normalizedForPlain, whose exception passes through.
std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

host::ParameterValue parseSetting(const std::string& text, std::span<const ParamSpec> declarations)
{
    // Splitting at the last '=' lets a title contain one itself.
    const size_t equals = text.rfind('=');
    if (equals == std::string::npos)
        throw std::invalid_argument("\"" + text + "\" is no setting: write TITLE=VALUE");
    const std::string title = trimmed(text.substr(0, equals));
    const std::string value = trimmed(text.substr(equals + 1));
    const auto declaration = std::find_if(declarations.begin(), declarations.end(),
                                          [&](const ParamSpec& d) { return titleOf(d) == title; });
    if (declaration == declarations.end())
    {
        std::string titles;
        for (const ParamSpec& d : declarations)
            titles += (titles.empty() ? "\"" : ", \"") + titleOf(d) + "\"";
        throw std::invalid_argument("no parameter is titled \"" + title + "\"; the titles are " + titles);
    }
    double plain = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), plain);
    // from_chars stops at the first character it cannot use, so the end is compared too: "8x"
    // would otherwise pass as 8.
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        throw std::invalid_argument("\"" + value + "\" is no number (for \"" + title + "\")");
    return {declaration->id, normalizedForPlain(*declaration, plain)};
}

} // namespace kiv::lissor
