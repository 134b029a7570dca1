// The host's messages and attribute lists.
#include "hosting/message.h"

#include <algorithm>
#include <cstring>

namespace kiv::host
{

using Steinberg::tresult;
using Steinberg::uint32;
using Steinberg::Vst::TChar;

// Stores typed attributes in a map from id to variant, and gives a message one such list. Setters
// go through store, getters through find and then a check of the type held; nothing is converted.
// Storing under a known id replaces the old value, even one of another type. The message holds one
// reference to its list, so a list the plug-in has also referenced outlives the message.
tresult AttributeList::store(AttrID id, Value value)
{
    if (id == nullptr)
        return Steinberg::kInvalidArgument;
    try
    {
        values.insert_or_assign(std::string(id), std::move(value));
    }
    catch (...)
    {
        return Steinberg::kOutOfMemory;
    }
    return Steinberg::kResultOk;
}

const AttributeList::Value* AttributeList::find(AttrID id) const
{
    if (id == nullptr)
        return nullptr;
    auto it = values.find(id);
    // Points into the map, so it is good only until that id is stored again or the list goes.
    return it == values.end() ? nullptr : &it->second;
}

tresult PLUGIN_API AttributeList::setInt(AttrID id, Steinberg::int64 value)
{
    return store(id, value);
}

tresult PLUGIN_API AttributeList::getInt(AttrID id, Steinberg::int64& value)
{
    const auto* stored = find(id);
    // A missing id and a wrong type give the same answer, and the caller's value stays untouched.
    if (stored == nullptr || !std::holds_alternative<Steinberg::int64>(*stored))
        return Steinberg::kResultFalse;
    value = std::get<Steinberg::int64>(*stored);
    return Steinberg::kResultOk;
}

tresult PLUGIN_API AttributeList::setFloat(AttrID id, double value)
{
    return store(id, value);
}

tresult PLUGIN_API AttributeList::getFloat(AttrID id, double& value)
{
    const auto* stored = find(id);
    if (stored == nullptr || !std::holds_alternative<double>(*stored))
        return Steinberg::kResultFalse;
    value = std::get<double>(*stored);
    return Steinberg::kResultOk;
}

tresult PLUGIN_API AttributeList::setString(AttrID id, const TChar* string)
{
    if (string == nullptr)
        return Steinberg::kInvalidArgument;
    std::u16string text;
    // Reads up to the zero character, so the caller must have ended the string with one.
    for (const TChar* c = string; *c != 0; ++c)
        text.push_back(static_cast<char16_t>(*c));
    return store(id, std::move(text));
}

tresult PLUGIN_API AttributeList::getString(AttrID id, TChar* string, uint32 sizeInBytes)
{
    const auto* stored = find(id);
    if (stored == nullptr || !std::holds_alternative<std::u16string>(*stored))
        return Steinberg::kResultFalse;
    // The size is in bytes: 8 bytes hold 4 two-byte characters, so "hello" comes back as "hel" and
    // a zero, still with kResultOk.
    const uint32 room = sizeInBytes / sizeof(TChar);
    // Refusing a room of 0 also keeps the unsigned room - 1 below from wrapping round.
    if (string == nullptr || room == 0)
        return Steinberg::kInvalidArgument;
    const auto& text = std::get<std::u16string>(*stored);
    const size_t count = std::min<size_t>(text.size(), room - 1);
    for (size_t i = 0; i < count; ++i)
        string[i] = static_cast<TChar>(text[i]);
    string[count] = 0;
    return Steinberg::kResultOk;
}

tresult PLUGIN_API AttributeList::setBinary(AttrID id, const void* data, uint32 sizeInBytes)
{
    if (binaryRefused)
        return Steinberg::kResultFalse;
    // Null with size 0 passes and stores an empty vector, which getBinary then finds with size 0.
    if (data == nullptr && sizeInBytes > 0)
        return Steinberg::kInvalidArgument;
    const auto* bytes = static_cast<const uint8_t*>(data);
    return store(id, std::vector<uint8_t>(bytes, bytes + sizeInBytes));
}

tresult PLUGIN_API AttributeList::getBinary(AttrID id, const void*& data, uint32& sizeInBytes)
{
    const auto* stored = find(id);
    if (stored == nullptr || !std::holds_alternative<std::vector<uint8_t>>(*stored))
    {
        sizeInBytes = 0;
        return Steinberg::kResultFalse;
    }
    const auto& bytes = std::get<std::vector<uint8_t>>(*stored);
    // Lends the list's own storage without copying; storing this id again or destroying the list
    // ends its validity.
    data = bytes.data();
    sizeInBytes = static_cast<uint32>(bytes.size());
    return Steinberg::kResultOk;
}

std::optional<std::vector<uint8_t>> AttributeList::binary(const std::string& id) const
{
    const auto* stored = find(id.c_str());
    if (stored == nullptr || !std::holds_alternative<std::vector<uint8_t>>(*stored))
        return std::nullopt;
    return std::get<std::vector<uint8_t>>(*stored);
}

Message::Message(bool withAttributes, bool refuseBinary)
{
    // The list is born with one reference, which the message keeps; getAttributes hands out the
    // pointer without adding another.
    if (withAttributes)
        attributes = new AttributeList(refuseBinary);
}

Message::~Message()
{
    // Released, not deleted, as the plug-in may still hold a reference.
    if (attributes)
        attributes->release();
}

void PLUGIN_API Message::setMessageID(const char* messageId)
{
    try
    {
        // The copy can throw, so it comes before hasId changes; a failure then leaves both as they
        // were. A null id makes getMessageID answer null.
        id = messageId != nullptr ? messageId : "";
        hasId = messageId != nullptr;
    }
    catch (...)
    {
        // A host short of memory keeps the old identifier.
    }
}

} // namespace kiv::host
