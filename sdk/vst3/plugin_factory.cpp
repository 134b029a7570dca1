// Steinberg::PluginFactory: describes and creates the classes of its constant table.
#include "plugin_factory.h"

#include <new>

namespace Steinberg
{

namespace
{

// The SDK's text copy fills a field without a terminating zero when the text is as long as the field or
// longer; hosts read the fields as C strings, so the last byte is always made a zero (the text is cut one
// shorter).
template <size_t N> void terminate(char8 (&field)[N])
{
    field[N - 1] = 0;
}

} // namespace

tresult PLUGIN_API PluginFactory::queryInterface(const TUID iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    if (!iid)
    {
        *obj = nullptr;
        return kInvalidArgument;
    }
    if (FUnknownPrivate::iidEqual(iid, IPluginFactory2::iid) ||
        FUnknownPrivate::iidEqual(iid, IPluginFactory::iid) || FUnknownPrivate::iidEqual(iid, FUnknown::iid))
    {
        // The cast picks the one IPluginFactory2 vtable, which serves all three interfaces.
        *obj = static_cast<IPluginFactory2*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API PluginFactory::getFactoryInfo(PFactoryInfo* result)
{
    if (!result)
        return kInvalidArgument;
    // PFactoryInfo's constructor would add kUnicode under UNICODE; the table's flags are meant as they stand.
    PFactoryInfo filled(info.vendor ? info.vendor : "", info.url ? info.url : "",
                        info.email ? info.email : "", info.flags);
    filled.flags = info.flags;
    terminate(filled.vendor);
    terminate(filled.url);
    terminate(filled.email);
    *result = filled;
    return kResultOk;
}

int32 PLUGIN_API PluginFactory::countClasses()
{
    return classCount;
}

const PluginFactoryClass* PluginFactory::entry(int32 index) const
{
    if (index < 0 || index >= classCount || !classes)
        return nullptr;
    return &classes[index];
}

tresult PLUGIN_API PluginFactory::getClassInfo(int32 index, PClassInfo* result)
{
    const PluginFactoryClass* c = entry(index);
    if (!c || !result || !c->cid)
        return kInvalidArgument;
    PClassInfo filled(c->cid->toTUID(), c->cardinality, c->category, c->name);
    terminate(filled.category);
    terminate(filled.name);
    *result = filled;
    return kResultOk;
}

tresult PLUGIN_API PluginFactory::getClassInfo2(int32 index, PClassInfo2* result)
{
    const PluginFactoryClass* c = entry(index);
    if (!c || !result || !c->cid)
        return kInvalidArgument;
    PClassInfo2 filled(c->cid->toTUID(), c->cardinality, c->category, c->name,
                       static_cast<int32>(c->classFlags), c->subCategories, c->vendor, c->version,
                       c->sdkVersion);
    terminate(filled.category);
    terminate(filled.name);
    terminate(filled.subCategories);
    terminate(filled.vendor);
    terminate(filled.version);
    terminate(filled.sdkVersion);
    *result = filled;
    return kResultOk;
}

tresult PLUGIN_API PluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    *obj = nullptr;
    if (!cid || !iid)
        return kInvalidArgument;
    // Written out, not shared: this layer sits below the plug-in's own code and uses none of it.
    try
    {
        for (int32 i = 0; i < classCount; ++i)
        {
            const PluginFactoryClass& c = classes[i];
            if (!c.cid || !FUnknownPrivate::iidEqual(cid, c.cid->toTUID()))
                continue;
            FUnknown* instance = c.createFunction ? c.createFunction(c.context) : nullptr;
            if (!instance)
                break;
            const tresult queried = instance->queryInterface(iid, obj);
            // The creation reference is dropped either way: on success the queried reference keeps it alive.
            instance->release();
            if (queried == kResultOk && *obj)
                return kResultOk;
            *obj = nullptr;
            break;
        }
    }
    catch (const std::bad_alloc&)
    {
        *obj = nullptr;
        return kOutOfMemory;
    }
    catch (...)
    {
        *obj = nullptr;
        return kInternalError;
    }
    return kNoInterface;
}

} // namespace Steinberg
