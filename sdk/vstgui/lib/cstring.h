// UTF8String: the owned UTF-8 text that fonts and views hand out.
#pragma once

#include "vstguibase.h"

#include <string>

namespace VSTGUI
{

// Owns a copy of a text and gives it out as a string reference or a C string, with null input
// treated as empty text throughout.
class UTF8String
{
public:
    UTF8String(UTF8StringPtr str = nullptr) : text(str ? str : "") {}
    UTF8String(const std::string& str) : text(str) {}
    UTF8String(std::string&& str) : text(std::move(str)) {}

    const std::string& getString() const { return text; }
    // The pointer refers to the owned text and holds only until this object is changed or
    // destroyed.
    UTF8StringPtr data() const { return text.c_str(); }
    UTF8StringPtr get() const { return text.c_str(); }
    std::size_t length() const { return text.length(); }
    bool empty() const { return text.empty(); }
    operator const std::string&() const { return text; }

    bool operator==(const UTF8String& other) const { return text == other.text; }
    // A null pointer equals an empty text, matching the constructor.
    bool operator==(UTF8StringPtr other) const { return other ? text == other : text.empty(); }
    bool operator==(const std::string& other) const { return text == other; }

private:
    std::string text;
};

} // namespace VSTGUI
