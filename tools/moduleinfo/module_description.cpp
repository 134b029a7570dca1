// describeModule: reads a factory through IPluginFactory/IPluginFactory2 into the moduleinfo.json layout.
#include "moduleinfo/module_description.h"

#include "hosting/class_id_text.h"

#include "pluginterfaces/base/funknown.h"

#include <cstdio>
#include <cstring>

namespace kiv::tools
{

namespace
{

// The fixed-width fields are not guaranteed to end in a zero byte.
template <std::size_t N> std::string fieldText(const Steinberg::char8 (&field)[N])
{
    // strnlen stops after N characters, so a completely filled field is taken whole without
    // reading beyond it.
    return std::string(field, strnlen(field, N));
}

// Splits at the bars and drops empty parts: "Fx|Delay" gives two entries, and "Fx||" gives just
// "Fx". An empty string gives an empty array.
nlohmann::ordered_json subCategories(const std::string& joined)
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    std::size_t start = 0;
    while (start <= joined.size() && !joined.empty())
    {
        const std::size_t bar = joined.find('|', start);
        const std::string one =
            joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!one.empty())
            list.push_back(one);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return list;
}

} // namespace

nlohmann::ordered_json describeModule(Steinberg::IPluginFactory& factory, const std::string& name,
                                      const std::string& version)
{
    using namespace Steinberg;
    // The ordered type keeps keys in the order they are inserted, so the order of the assignments
    // here is the order in the written document.
    nlohmann::ordered_json doc;
    doc["Name"] = name;
    doc["Version"] = version;

    PFactoryInfo info{};
    // Stays empty when the factory gives no info. "Factory Info" is then missing from the
    // document, and classes without their own vendor get an empty one.
    std::string vendor;
    if (factory.getFactoryInfo(&info) == kResultOk)
    {
        vendor = fieldText(info.vendor);
        doc["Factory Info"] = {
            {"Vendor", vendor},
            {"URL", fieldText(info.url)},
            {"E-Mail", fieldText(info.email)},
            {"Flags",
             {{"Unicode", (info.flags & PFactoryInfo::kUnicode) != 0},
              {"Classes Discardable", (info.flags & PFactoryInfo::kClassesDiscardable) != 0},
              {"Component Non Discardable", (info.flags & PFactoryInfo::kComponentNonDiscardable) != 0}}}};
    }
    doc["Compatibility"] = nlohmann::ordered_json::array();

    // The second interface is optional. A successful query hands over a reference, which is
    // released after the last class has been read; after a failed one the pointer is null, and the
    // loop uses PClassInfo alone.
    IPluginFactory2* factory2 = nullptr;
    if (factory.queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)) != kResultOk)
        factory2 = nullptr;

    nlohmann::ordered_json classes = nlohmann::ordered_json::array();
    // A class that answers neither query is skipped, so the list can be shorter than
    // countClasses().
    for (int32 i = 0; i < factory.countClasses(); ++i)
    {
        nlohmann::ordered_json c;
        PClassInfo2 info2{};
        PClassInfo info1{};
        // The choice is made for each class: a factory with the newer interface may still refuse
        // one index, which then falls back to getClassInfo.
        if (factory2 && factory2->getClassInfo2(i, &info2) == kResultOk)
        {
            const std::string classVendor = fieldText(info2.vendor);
            c["CID"] = host::classIdText(info2.cid);
            c["Category"] = fieldText(info2.category);
            c["Name"] = fieldText(info2.name);
            c["Vendor"] = classVendor.empty() ? vendor : classVendor;
            c["Version"] = fieldText(info2.version);
            c["SDKVersion"] = fieldText(info2.sdkVersion);
            c["Sub Categories"] = subCategories(fieldText(info2.subCategories));
            c["Class Flags"] = info2.classFlags;
            c["Cardinality"] = info2.cardinality;
        }
        else if (factory.getClassInfo(i, &info1) == kResultOk)
        {
            c["CID"] = host::classIdText(info1.cid);
            c["Category"] = fieldText(info1.category);
            c["Name"] = fieldText(info1.name);
            c["Vendor"] = vendor;
            // PClassInfo has no version, SDK version, subcategories or flags. Empty values keep
            // the same keys in each entry, whichever way it was read.
            c["Version"] = "";
            c["SDKVersion"] = "";
            c["Sub Categories"] = nlohmann::ordered_json::array();
            c["Class Flags"] = 0;
            c["Cardinality"] = info1.cardinality;
        }
        else
            continue;
        c["Snapshots"] = nlohmann::ordered_json::array();
        classes.push_back(std::move(c));
    }
    if (factory2)
        factory2->release();
    doc["Classes"] = std::move(classes);
    return doc;
}

} // namespace kiv::tools
