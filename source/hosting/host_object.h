// Reference-counting bases for the host-side objects that the test host hands to a plug-in.
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>
#include <type_traits>

namespace kiv::host
{

// Answers queryInterface for FUnknown and each of Interfaces (the first one stands for FUnknown).
template <typename... Interfaces> class InterfaceSet : public Interfaces...
{
public:
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return Steinberg::kInvalidArgument;
        *obj = nullptr;
        if (!answer<Steinberg::FUnknown>(iid, obj) && !(answer<Interfaces>(iid, obj) || ...))
            return Steinberg::kNoInterface;
        static_cast<First*>(this)->addRef();
        return Steinberg::kResultOk;
    }

private:
    template <typename I> bool answer(const Steinberg::TUID iid, void** obj)
    {
        if (!Steinberg::FUnknownPrivate::iidEqual(iid, I::iid))
            return false;
        if constexpr (std::is_same_v<I, Steinberg::FUnknown>)
            *obj = static_cast<First*>(this);
        else
            *obj = static_cast<I*>(this);
        return true;
    }

    template <typename F, typename...> struct Head
    {
        using type = F;
    };
    using First = typename Head<Interfaces...>::type;
};

// A host object whose life the test decides (a member or a local): the plug-in's references are
// counted, so a test can see that none is left behind, but releasing them never deletes it.
template <typename... Interfaces> class HostOwned : public InterfaceSet<Interfaces...>
{
public:
    HostOwned() = default;
    HostOwned(const HostOwned&) = delete;
    HostOwned& operator=(const HostOwned&) = delete;
    virtual ~HostOwned() = default;

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override { return --references; }

    // References the plug-in holds right now (addRef minus release).
    int32_t referenceCount() const { return references.load(); }

private:
    std::atomic<int32_t> references{0};
};

// A host object handed over to the plug-in (messages, attribute lists): it starts with one
// reference and deletes itself when the last one is released.
template <typename... Interfaces> class RefCounted : public InterfaceSet<Interfaces...>
{
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() = default;

    Steinberg::uint32 PLUGIN_API addRef() override { return ++references; }
    Steinberg::uint32 PLUGIN_API release() override
    {
        const int32_t left = --references;
        if (left == 0)
            delete this;
        return static_cast<Steinberg::uint32>(left);
    }

private:
    std::atomic<int32_t> references{1};
};

} // namespace kiv::host
