// Guards the SDK's "TextMessage" handling, which reads the message's attributes without checking for them.
#pragma once

#include "pluginterfaces/vst/ivstmessage.h"

namespace kiv
{

// True for a "TextMessage" without an attribute list: the SDK's ComponentBase::notify would crash on it,
// so both halves answer kResultFalse instead of passing it on.
bool isUnreadableTextMessage(Steinberg::Vst::IMessage* message);

} // namespace kiv
