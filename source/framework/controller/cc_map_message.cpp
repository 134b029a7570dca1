// Packing map rows into the message the controller sends to the processor.
#include "framework/controller/cc_map_message.h"

#include <cstdint>

namespace kiv
{

bool fillCcMapMessage(Steinberg::Vst::IMessage& message, const CcMapRow* rows, size_t count)
{
    // The local byte array holds kMaxMapRows rows, so a larger count would write past it. Null
    // rows are fine as long as the count is 0.
    if (count > static_cast<size_t>(kMaxMapRows) || (rows == nullptr && count > 0))
        return false;
    message.setMessageID(kCcMapMessageId);
    Steinberg::Vst::IAttributeList* attributes = message.getAttributes();
    if (attributes == nullptr)
        return false;
    uint8_t bytes[kMaxMapRows * kMapRowBytes];
    // Rows lie back to back without a header, so the row count follows from the attribute's size
    // divided by kMapRowBytes.
    for (size_t i = 0; i < count; ++i)
        encodeMapRow(rows[i], bytes + i * kMapRowBytes);
    return attributes->setBinary(kCcMapRowsAttribute, bytes,
                                 static_cast<Steinberg::uint32>(count * kMapRowBytes)) ==
           Steinberg::kResultOk;
}

Steinberg::tresult sendCcMapMessage(const CatchSlots& slots, const Steinberg::Vst::ComponentBase& sender)
{
    CcMapRow rows[kMaxMapRows];
    const size_t count = slots.buildRows(rows, kMaxMapRows);
    if (count == 0)
        return Steinberg::kResultFalse;
    // owned() takes over the reference that allocateMessage() hands out without adding another, so
    // the message is released on each way out.
    Steinberg::IPtr<Steinberg::Vst::IMessage> message = Steinberg::owned(sender.allocateMessage());
    if (!message || !fillCcMapMessage(*message, rows, count))
        return Steinberg::kResultFalse;
    return sender.sendMessage(message);
}

} // namespace kiv
