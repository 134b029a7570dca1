// A class id as the SDK's FUID spells it.
#include "hosting/class_id_text.h"

namespace kiv::host
{

std::string classIdText(const Steinberg::TUID cid)
{
    Steinberg::char8 text[33] = {};
    Steinberg::FUID::fromTUID(cid).toString(text);
    return text;
}

} // namespace kiv::host
