// ToolkitUse: a count of the editors, under a lock, that starts and stops the toolkit.
#include "lv2/lv2_toolkit_use.h"

#include "framework/gui/vector_view_base.h"

#include <mutex>

namespace qeb::cc_lissor::lv2
{

namespace
{
// Constant-initialised and trivially destructible: a host may close its last editor from its exit-time
// clean-up, after the library's static destructors have run.
constinit std::mutex toolkitLock;
constinit int users = 0;
} // namespace

ToolkitUse::ToolkitUse()
{
    const std::lock_guard guard(toolkitLock);
    if (users++ == 0)
        kiv::gui::VectorViewBase::initialiseToolkit(nullptr);
}

ToolkitUse::~ToolkitUse()
{
    const std::lock_guard guard(toolkitLock);
    if (--users == 0)
        kiv::gui::VectorViewBase::shutdownToolkit();
}

} // namespace qeb::cc_lissor::lv2
