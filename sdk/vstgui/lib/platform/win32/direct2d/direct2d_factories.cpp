// The shared Direct2D, DirectWrite and WIC factories, made once on first use.
#include "direct2d_factories.h"

#include "../../../platform/static_mutex.h"
#include <mutex>

#include <d2d1.h>
#include <dwrite.h>
#include <wincodec.h>

#include <mutex>
#include <type_traits>

// windowscodecs.dll's factory entry, which needs no COM apartment; the system's headers do not declare it.
extern "C" HRESULT WINAPI WICCreateImagingFactory_Proxy(UINT sdkVersion, IWICImagingFactory** factory);

namespace VSTGUI::Direct2D
{

namespace
{
// Plain pointers under a lock: trivially destructible, so a host's exit-time clean-up that stops the layer
// after the library's static destructors ran still finds them.
struct Factories
{
    StaticMutex lock;
    ID2D1Factory* d2d{nullptr};
    IDWriteFactory* write{nullptr};
    IWICImagingFactory* wic{nullptr};
};
static_assert(std::is_trivially_destructible_v<Factories>);

constinit Factories made;

template <typename T> void release(T*& object)
{
    if (object)
        object->Release();
    object = nullptr;
}
} // namespace

ID2D1Factory* d2dFactory()
{
    const std::lock_guard guard(made.lock);
    if (!made.d2d)
        D2D1CreateFactory(D2D1_FACTORY_TYPE_MULTI_THREADED, __uuidof(ID2D1Factory), nullptr,
                          reinterpret_cast<void**>(&made.d2d));
    return made.d2d;
}

IDWriteFactory* writeFactory()
{
    const std::lock_guard guard(made.lock);
    if (!made.write)
        DWriteCreateFactory(DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory),
                            reinterpret_cast<IUnknown**>(&made.write));
    return made.write;
}

IWICImagingFactory* wicFactory()
{
    const std::lock_guard guard(made.lock);
    if (!made.wic)
        WICCreateImagingFactory_Proxy(WINCODEC_SDK_VERSION, &made.wic);
    return made.wic;
}

void releaseFactories()
{
    const std::lock_guard guard(made.lock);
    release(made.wic);
    release(made.write);
    release(made.d2d);
}

} // namespace VSTGUI::Direct2D
