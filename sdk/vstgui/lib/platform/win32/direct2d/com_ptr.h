// ComPtr: a small owner of one COM reference, as the layer's Direct2D, DirectWrite and WIC code holds them.
#pragma once

#include <utility>

namespace VSTGUI::Direct2D
{

template <typename T> class ComPtr
{
public:
    ComPtr() = default;
    /** Adopts a reference the caller already holds. */
    explicit ComPtr(T* adopted) : object(adopted) {}
    ComPtr(const ComPtr& other) : object(other.object)
    {
        if (object)
            object->AddRef();
    }
    ComPtr(ComPtr&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(object, other.object);
        return *this;
    }
    ~ComPtr() { reset(); }

    /** Holds its own reference to an object someone else keeps. */
    static ComPtr share(T* kept)
    {
        if (kept)
            kept->AddRef();
        return ComPtr(kept);
    }

    void reset()
    {
        if (object)
            std::exchange(object, nullptr)->Release();
    }
    /** For functions that hand out a new reference through a T** argument. */
    T** put()
    {
        reset();
        return &object;
    }
    T* get() const { return object; }
    T* operator->() const { return object; }
    explicit operator bool() const { return object != nullptr; }

private:
    T* object{nullptr};
};

} // namespace VSTGUI::Direct2D
