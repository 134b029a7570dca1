// The check for text messages that the SDK cannot read.
#include "framework/text_message_guard.h"

#include <cstring>

namespace kiv
{

bool isUnreadableTextMessage(Steinberg::Vst::IMessage* message)
{
    if (message == nullptr)
        return false;
    const Steinberg::FIDString id = message->getMessageID();
    return id != nullptr && std::strcmp(id, "TextMessage") == 0 && message->getAttributes() == nullptr;
}

} // namespace kiv
