// StaticList: a growable list for objects of static or thread storage that a library's unload never has to
// destroy.
#pragma once

#include <algorithm>
#include <cstdint>
#include <type_traits>

namespace VSTGUI
{

/** Trivially destructible, so it registers no destructor at load: a host may still use it from its
 *  exit-time clean-up, and a thread_local one does not make the C++ runtime hold the library loaded for
 *  every thread that touched it. Its storage is freed whenever it empties, so nothing is left behind once
 *  its users are done. Holds trivially copyable values; not thread-safe by itself. */
template <typename T> struct StaticList
{
    static_assert(std::is_trivially_copyable_v<T>);

    T* items;
    uint32_t count;
    uint32_t capacity;

    T* begin() const { return items; }
    T* end() const { return items + count; }
    bool empty() const { return count == 0; }
    uint32_t size() const { return count; }
    T& back() const { return items[count - 1]; }

    /** May throw std::bad_alloc, leaving the list as it was. */
    void push(const T& value)
    {
        if (count == capacity)
        {
            const uint32_t grown = capacity == 0 ? 4 : capacity * 2;
            T* larger = new T[grown];
            std::copy(begin(), end(), larger);
            delete[] items;
            items = larger;
            capacity = grown;
        }
        items[count++] = value;
    }
    void pop()
    {
        if (count > 0 && --count == 0)
            release();
    }
    template <typename Predicate> void removeIf(Predicate predicate)
    {
        count = static_cast<uint32_t>(std::remove_if(begin(), end(), predicate) - begin());
        if (count == 0)
            release();
    }

private:
    void release()
    {
        delete[] items;
        items = nullptr;
        capacity = 0;
    }
};

} // namespace VSTGUI
