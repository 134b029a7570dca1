// The font-file collection loader: a key names a list of files, its enumerator hands them to DirectWrite.
#include "font_file_collection.h"

#include <dwrite.h>

#include <atomic>
#include <cstdint>
#include <map>

namespace VSTGUI::Direct2D
{

namespace
{

/** IUnknown for an object that lives as long as its last reference. */
template <typename Interface> class ComObject : public Interface
{
public:
    // Release deletes through this class, so the destructor must be virtual for the derived
    // object's members to be destroyed.
    virtual ~ComObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(Interface))
        {
            *object = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The decision rests on the value this decrement returned. Reading the counter again could
        // see another thread's change, or memory already freed.
        const ULONG left = --references;
        if (left == 0)
            delete this;
        return left;
    }

private:
    // Starts at 1: whoever creates the object holds the first reference and has to release it or
    // pass it on.
    std::atomic<ULONG> references{1};
};

class FileEnumerator final : public ComObject<IDWriteFontFileEnumerator>
{
public:
    // Holds its own copy of the list, so removing the key from the loader does not disturb an
    // enumerator still in use.
    FileEnumerator(IDWriteFactory* factory, std::vector<std::wstring> files)
        : factory(ComPtr<IDWriteFactory>::share(factory)), files(std::move(files))
    {
    }

    HRESULT STDMETHODCALLTYPE MoveNext(BOOL* hasCurrentFile) override
    {
        if (!hasCurrentFile)
            return E_POINTER;
        *hasCurrentFile = FALSE;
        current.reset();
        // Files that vanished or cannot be referenced are skipped rather than failing the collection.
        while (next < files.size())
        {
            // The index moves on before the attempt, so a failing file is not tried again. If the
            // second of three files fails, the calls give the first, then the third, then FALSE.
            // Reaching the end is still S_OK.
            const std::wstring& path = files[next++];
            if (SUCCEEDED(factory->CreateFontFileReference(path.c_str(), nullptr, current.put())) && current)
            {
                *hasCurrentFile = TRUE;
                break;
            }
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetCurrentFontFile(IDWriteFontFile** fontFile) override
    {
        if (!fontFile)
            return E_POINTER;
        *fontFile = current.get();
        if (!current)
            return E_FAIL;
        // The caller receives a reference of its own, since the next MoveNext drops the one held
        // here.
        current->AddRef();
        return S_OK;
    }

private:
    ComPtr<IDWriteFactory> factory;
    std::vector<std::wstring> files;
    size_t next{0};
    ComPtr<IDWriteFontFile> current;
};

/** Keys are numbers that are never reused, since DirectWrite may keep a collection by its loader and key. */
class FileCollectionLoader final : public ComObject<IDWriteFontCollectionLoader>
{
public:
    HRESULT STDMETHODCALLTYPE CreateEnumeratorFromKey(IDWriteFactory* factory, const void* key,
                                                      UINT32 keySize,
                                                      IDWriteFontFileEnumerator** enumerator) override
    {
        // The key arrives as raw bytes, so its size is checked before it is read as a 64-bit
        // number.
        if (!factory || !enumerator || !key || keySize != sizeof(uint64_t))
            return E_INVALIDARG;
        *enumerator = nullptr;
        const auto found = lists.find(*static_cast<const uint64_t*>(key));
        if (found == lists.end())
            return E_INVALIDARG;
        // An exception must not cross the COM boundary into DirectWrite, so a failed allocation
        // becomes a result code. On success the new object's first reference goes to the caller.
        try
        {
            *enumerator = new FileEnumerator(factory, found->second);
            return S_OK;
        }
        catch (...)
        {
            return E_OUTOFMEMORY;
        }
    }

    uint64_t add(std::vector<std::wstring> files)
    {
        const uint64_t key = ++lastKey;
        lists.emplace(key, std::move(files));
        return key;
    }
    void remove(uint64_t key) { lists.erase(key); }

private:
    std::map<uint64_t, std::vector<std::wstring>> lists;
    uint64_t lastKey{0};
};

// The loader pointer owns one reference. The factory pointer owns none and tells which factory the
// loader is registered with.
struct Registration
{
    FileCollectionLoader* loader{nullptr};
    IDWriteFactory* factory{nullptr};
};

Registration& registration()
{
    static Registration held;
    return held;
}

FileCollectionLoader* loaderFor(IDWriteFactory* factory)
{
    auto& r = registration();
    if (r.loader && r.factory == factory)
        return r.loader;
    // One registration is held at a time, so a different factory first takes the old loader off
    // its own. With no loader held this returns at once.
    unregisterFontFileLoader(r.factory);
    auto* loader = new FileCollectionLoader();
    if (FAILED(factory->RegisterFontCollectionLoader(loader)))
    {
        // Drops the only reference, which deletes the loader; the registration stays empty and a
        // later call tries afresh.
        loader->Release();
        return nullptr;
    }
    r.loader = loader;
    r.factory = factory;
    return loader;
}

} // namespace

ComPtr<IDWriteFontCollection> createFontFileCollection(IDWriteFactory* factory,
                                                       const std::vector<std::wstring>& files)
{
    if (!factory || files.empty())
        return {};
    FileCollectionLoader* loader = loaderFor(factory);
    if (!loader)
        return {};
    // The list has to be stored before the collection is requested, because DirectWrite comes back
    // to the loader with this key to get its enumerator.
    const uint64_t key = loader->add(files);
    ComPtr<IDWriteFontCollection> collection;
    const HRESULT made = factory->CreateCustomFontCollection(loader, &key, sizeof(key), collection.put());
    // The collection has read its files; the list is no longer needed.
    loader->remove(key);
    // A collection without any family counts as a failure, so callers need only test for null.
    if (FAILED(made) || !collection || collection->GetFontFamilyCount() == 0)
        return {};
    return collection;
}

void unregisterFontFileLoader(IDWriteFactory* factory)
{
    auto& r = registration();
    // A factory other than the registered one changes nothing, so the call may be repeated or made
    // when no loader was ever needed.
    if (!r.loader || r.factory != factory)
        return;
    if (factory)
        factory->UnregisterFontCollectionLoader(r.loader);
    // Gives up the creator's reference after the factory has let go of the loader; clearing the
    // record then lets loaderFor register a new one.
    r.loader->Release();
    r = {};
}

} // namespace VSTGUI::Direct2D
