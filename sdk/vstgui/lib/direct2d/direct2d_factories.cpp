// The shared Direct2D, DirectWrite and WIC factories, made on first use.
#include "direct2d_factories.h"

#include "com_ptr.h"

#include <d2d1.h>
#include <dwrite.h>
#include <objbase.h>
#include <wincodec.h>

namespace VSTGUI::Direct2D
{

namespace
{
struct Factories
{
    ComPtr<ID2D1Factory> d2d;
    ComPtr<IDWriteFactory> write;
    ComPtr<IWICImagingFactory> wic;
    bool comInitialised{false};
};

Factories& factories()
{
    static Factories made;
    return made;
}
} // namespace

ID2D1Factory* d2dFactory()
{
    auto& f = factories();
    if (!f.d2d)
        D2D1CreateFactory(D2D1_FACTORY_TYPE_SINGLE_THREADED, __uuidof(ID2D1Factory), nullptr,
                          reinterpret_cast<void**>(f.d2d.put()));
    return f.d2d.get();
}

IDWriteFactory* writeFactory()
{
    auto& f = factories();
    if (!f.write)
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
                            reinterpret_cast<IUnknown**>(f.write.put()));
    return f.write.get();
}

IWICImagingFactory* wicFactory()
{
    auto& f = factories();
    if (!f.wic)
    {
        // A host has COM running on its UI thread; a test program may not. S_FALSE counts as ours too.
        if (!f.comInitialised)
            f.comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, __uuidof(IWICImagingFactory),
                         reinterpret_cast<void**>(f.wic.put()));
    }
    return f.wic.get();
}

void releaseFactories()
{
    auto& f = factories();
    f.wic.reset();
    f.write.reset();
    f.d2d.reset();
    if (f.comInitialised)
        CoUninitialize();
    f.comInitialised = false;
}

} // namespace VSTGUI::Direct2D
