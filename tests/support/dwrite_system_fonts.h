// systemHasFontFamily: whether DirectWrite's system collection knows a family (under Wine: the Linux host's
// fonts, unless a test run hides them). Windows only.
#pragma once

namespace kiv::test
{

bool systemHasFontFamily(const wchar_t* family);

} // namespace kiv::test
