// The SDK's singletons, made when the module is loaded, on the loading thread.
#include "base/source/updatehandler.h"

namespace
{
// The SDK makes its update handler on first use without a guard (its singleton lock is itself made on first
// use), and every controller asks for it: two instances' controllers made on two threads at once would make
// it twice and register it twice, and the second release at unload would crash. A plain flag: nothing to
// destroy at unload.
const bool updateHandlerMade = Steinberg::UpdateHandler::instance() != nullptr;
} // namespace
