// systemHasFontFamily: a look into DirectWrite's system font collection.
#include "dwrite_system_fonts.h"

#include <dwrite.h>

namespace kiv::test
{

// Looks the family up through DirectWrite's shared factory. The steps are chained, so a failure to
// get the factory or the collection skips the lookup and answers false; each pointer is released
// only if it was obtained.
bool systemHasFontFamily(const wchar_t* family)
{
    IDWriteFactory* factory = nullptr;
    IDWriteFontCollection* system = nullptr;
    UINT32 index = 0;
    BOOL exists = FALSE;
    if (SUCCEEDED(DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                                      reinterpret_cast<IUnknown**>(&factory))) &&
        SUCCEEDED(factory->GetSystemFontCollection(&system, FALSE)))
        system->FindFamilyName(family, &index, &exists);
    if (system)
        system->Release();
    if (factory)
        factory->Release();
    return exists;
}

} // namespace kiv::test
