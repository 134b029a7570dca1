// A map update from the controller: the message to the processor, then the host's re-reading of the mapping.
#include "framework/controller/cc_map_publisher.h"

#include "framework/controller/cc_map_message.h"

namespace kiv
{

void CcMapPublisher::publish(const CatchSlots& slots, Steinberg::Vst::EditController& controller)
{
    publishWith([&] { sendCcMapMessage(slots, controller); },
                [&]
                {
                    Steinberg::Vst::IComponentHandler* handler = controller.getComponentHandler();
                    if (handler == nullptr)
                        return false;
                    handler->restartComponent(Steinberg::Vst::kMidiCCAssignmentChanged);
                    return true;
                });
}

} // namespace kiv
