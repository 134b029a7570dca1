// A class id as the 32 hexadecimal digits that moduleinfo.json and preset files spell it with.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <string>

namespace kiv::host
{

// The SDK's text of an FUID: its four words in hex, the same on every system whatever the byte order the
// system stores them in, so that one text names the class in every system's module.
std::string classIdText(const Steinberg::TUID cid);

} // namespace kiv::host
