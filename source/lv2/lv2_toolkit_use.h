// The drawing toolkit's start with the first LV2 editor and its stop with the last, from any thread.
#pragma once

namespace qeb::cc_lissor::lv2
{

// Each editor holds one while it lives; the module has no load and unload hooks of its own for it.
class ToolkitUse
{
public:
    ToolkitUse();
    ~ToolkitUse();
    ToolkitUse(const ToolkitUse&) = delete;
    ToolkitUse& operator=(const ToolkitUse&) = delete;
};

} // namespace qeb::cc_lissor::lv2
