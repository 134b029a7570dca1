// Steinberg::PluginFactory: a class factory with static storage over a constant class table.
#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"

namespace Steinberg
{

// The factory information, as 8-bit texts copied into PFactoryInfo on request.
struct PluginFactoryInfo
{
    const char8* vendor;
    const char8* url;
    const char8* email;
    int32 flags;
};

// One class of the table; texts are copied into the fixed-width fields of PClassInfo2 on request.
struct PluginFactoryClass
{
    const FUID* cid; // a pointer, so the table is constant data whatever the order of initialisation
    int32 cardinality;
    const char8* category;
    const char8* name;
    uint32 classFlags;
    const char8* subCategories;
    const char8* vendor;
    const char8* version;
    const char8* sdkVersion;
    FUnknown* (*createFunction)(void* context);
    void* context;
};

// IPluginFactory2 over a table it does not own. It is meant to live in static storage for the whole
// life of the library, so addRef and release do not count.
class PluginFactory final : public IPluginFactory2
{
public:
    constexpr PluginFactory(const PluginFactoryInfo& info, const PluginFactoryClass* classes,
                            int32 classCount) noexcept
        : info(info), classes(classes), classCount(classCount)
    {
    }
    PluginFactory(const PluginFactory&) = delete;
    PluginFactory& operator=(const PluginFactory&) = delete;

    static constexpr uint32 kNonCountedRefs = 1000;

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override { return kNonCountedRefs; }
    uint32 PLUGIN_API release() override { return kNonCountedRefs; }

    tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
    int32 PLUGIN_API countClasses() override;
    tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
    tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;

    tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;

private:
    const PluginFactoryClass* entry(int32 index) const;

    const PluginFactoryInfo& info;
    const PluginFactoryClass* classes;
    int32 classCount;
};

// The one factory of a module over `Data`, which provides `static const PluginFactoryInfo kFactoryInfo`,
// `static const PluginFactoryClass kClasses[]` and `static constexpr int32 kClassCount`.
template <typename Data> PluginFactory& pluginFactory()
{
    static PluginFactory factory(Data::kFactoryInfo, Data::kClasses, Data::kClassCount);
    return factory;
}

} // namespace Steinberg
