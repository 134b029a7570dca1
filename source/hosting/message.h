// The host's messages and attribute lists, as its IHostApplication creates them for a plug-in.
#pragma once

#include "hosting/host_object.h"

#include "pluginterfaces/vst/ivstattributes.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kiv::host
{

// Typed attributes: a getter of another type than the one stored answers kResultFalse.
class AttributeList : public RefCounted<Steinberg::Vst::IAttributeList>
{
public:
    // refuseBinary makes setBinary fail, as a host short of memory would.
    explicit AttributeList(bool refuseBinary = false) : binaryRefused(refuseBinary) {}

    Steinberg::tresult PLUGIN_API setInt(AttrID id, Steinberg::int64 value) override;
    Steinberg::tresult PLUGIN_API getInt(AttrID id, Steinberg::int64& value) override;
    Steinberg::tresult PLUGIN_API setFloat(AttrID id, double value) override;
    Steinberg::tresult PLUGIN_API getFloat(AttrID id, double& value) override;
    Steinberg::tresult PLUGIN_API setString(AttrID id, const Steinberg::Vst::TChar* string) override;
    // Copies at most sizeInBytes bytes and always ends the copy with a zero character.
    Steinberg::tresult PLUGIN_API getString(AttrID id, Steinberg::Vst::TChar* string,
                                            Steinberg::uint32 sizeInBytes) override;
    Steinberg::tresult PLUGIN_API setBinary(AttrID id, const void* data,
                                            Steinberg::uint32 sizeInBytes) override;
    Steinberg::tresult PLUGIN_API getBinary(AttrID id, const void*& data,
                                            Steinberg::uint32& sizeInBytes) override;

    // For checks: the stored bytes of a binary attribute, if there is one.
    std::optional<std::vector<uint8_t>> binary(const std::string& id) const;

private:
    using Value = std::variant<Steinberg::int64, double, std::u16string, std::vector<uint8_t>>;
    Steinberg::tresult store(AttrID id, Value value);
    const Value* find(AttrID id) const;

    std::map<std::string, Value> values;
    bool binaryRefused;
};

class Message : public RefCounted<Steinberg::Vst::IMessage>
{
public:
    // withAttributes false gives a message without an attribute list.
    explicit Message(bool withAttributes = true, bool refuseBinary = false);
    ~Message() override;

    const char* PLUGIN_API getMessageID() override { return hasId ? id.c_str() : nullptr; }
    void PLUGIN_API setMessageID(const char* messageId) override;
    Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes() override { return attributes; }

private:
    std::string id;
    bool hasId = false;
    AttributeList* attributes = nullptr;
};

} // namespace kiv::host
