// Basic types of the VSTGUI layer: coordinates, strings, reference counting and shared pointers.
#pragma once

#include <atomic>
#include <cstdint>
#include <utility>

namespace VSTGUI
{

using CCoord = double;
using UTF8StringPtr = const char*;
using UTF8StringBuffer = char*;

/** The reference-counting protocol of every shared VSTGUI object. */
class IReference
{
public:
    virtual ~IReference() noexcept = default;
    virtual void remember() = 0;
    virtual void forget() = 0;
};

/** An atomic reference count; an object starts with one reference, owned by its creator. Atomic, since
 *  shared objects (the default fonts) are remembered and forgotten by editors on different threads. */
class ReferenceCounted : public virtual IReference
{
public:
    ReferenceCounted() = default;
    ReferenceCounted(const ReferenceCounted&) : nbReference(1) {}
    ReferenceCounted& operator=(const ReferenceCounted&) { return *this; }
    ~ReferenceCounted() noexcept override = default;

    virtual void beforeDelete() {}
    void remember() override { ++nbReference; }
    void forget() override
    {
        if (--nbReference == 0)
        {
            beforeDelete();
            delete this;
        }
    }
    int32_t getNbReference() const { return nbReference.load(); }

private:
    std::atomic<int32_t> nbReference{1};
};

using NonAtomicReferenceCounted = ReferenceCounted;

/** Holds one reference to a ReferenceCounted object; a raw pointer given to it gains a reference. */
template <class I> class SharedPointer
{
public:
    SharedPointer() noexcept = default;
    SharedPointer(std::nullptr_t) noexcept {}
    SharedPointer(I* ptr, bool remember = true) noexcept : ptr(ptr)
    {
        if (ptr && remember)
            ptr->remember();
    }
    SharedPointer(const SharedPointer& other) noexcept : SharedPointer(other.ptr, true) {}
    SharedPointer(SharedPointer&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    template <class T>
    SharedPointer(const SharedPointer<T>& other) noexcept : SharedPointer(other.get(), true)
    {
    }
    ~SharedPointer() noexcept
    {
        if (ptr)
            ptr->forget();
    }

    SharedPointer& operator=(I* newPtr) noexcept
    {
        if (newPtr != ptr)
        {
            if (newPtr)
                newPtr->remember();
            auto* old = std::exchange(ptr, newPtr);
            if (old)
                old->forget();
        }
        return *this;
    }
    SharedPointer& operator=(const SharedPointer& other) noexcept { return *this = other.ptr; }
    SharedPointer& operator=(SharedPointer&& other) noexcept
    {
        if (this != &other)
        {
            auto* old = std::exchange(ptr, std::exchange(other.ptr, nullptr));
            if (old)
                old->forget();
        }
        return *this;
    }
    SharedPointer& operator=(std::nullptr_t) noexcept { return *this = static_cast<I*>(nullptr); }

    I* get() const noexcept { return ptr; }
    I* operator->() const noexcept { return ptr; }
    I& operator*() const noexcept { return *ptr; }
    operator I*() const noexcept { return ptr; }
    explicit operator bool() const noexcept { return ptr != nullptr; }

    template <class T> T* cast() const { return dynamic_cast<T*>(ptr); }

    /** Adopts a pointer whose reference the caller hands over. */
    SharedPointer& adopt(I* newPtr) noexcept
    {
        auto* old = std::exchange(ptr, newPtr);
        if (old)
            old->forget();
        return *this;
    }

private:
    I* ptr{nullptr};
};

template <class I, class T> bool operator==(const SharedPointer<I>& a, const SharedPointer<T>& b)
{
    return a.get() == b.get();
}
template <class I> bool operator==(const SharedPointer<I>& a, std::nullptr_t)
{
    return a.get() == nullptr;
}
template <class I> bool operator==(const SharedPointer<I>& a, const I* b)
{
    return a.get() == b;
}

/** Wraps a new object without adding a reference: the shared pointer adopts the creator's one. */
template <class I> SharedPointer<I> owned(I* p) noexcept
{
    return SharedPointer<I>(p, false);
}
/** Wraps an object and adds a reference. */
template <class I> SharedPointer<I> shared(I* p) noexcept
{
    return SharedPointer<I>(p, true);
}

template <class I, typename... Args> SharedPointer<I> makeOwned(Args&&... args)
{
    return SharedPointer<I>(new I(std::forward<Args>(args)...), false);
}

/** The root of VSTGUI's reference-counted objects. */
class CBaseObject : public ReferenceCounted
{
public:
    CBaseObject() = default;
    ~CBaseObject() noexcept override = default;
};

} // namespace VSTGUI
