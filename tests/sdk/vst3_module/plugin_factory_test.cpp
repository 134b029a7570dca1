// Steinberg::PluginFactory over made-up class tables: creation failures, exceptions and over-long texts.
#include "vst3/plugin_factory.h"

#include "pluginterfaces/base/funknown.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

namespace
{

using namespace Steinberg;

// A counted object that answers FUnknown only.
class Thing final : public FUnknown
{
public:
    // Success hands the caller a reference of its own, which it must release; failure clears *obj,
    // so no stale pointer is left behind.
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual(iid, FUnknown::iid))
        {
            addRef();
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return ++references; }
    uint32 PLUGIN_API release() override
    {
        // The zero is returned as a literal because references no longer exists once the object
        // has deleted itself.
        if (--references == 0)
        {
            ++destroyed;
            delete this;
            return 0;
        }
        return references;
    }
    virtual ~Thing() = default;
    // Shared by all Things and never reset, so a test compares it with a value taken beforehand.
    static inline int destroyed = 0;

private:
    // Starts at 1: the reference that belongs to whoever called new.
    uint32 references = 1;
};

FUnknown* makeThing(void*)
{
    return new Thing;
}
FUnknown* makeNothing(void*)
{
    return nullptr;
}
FUnknown* runOutOfMemory(void*)
{
    throw std::bad_alloc();
}
FUnknown* failOtherwise(void*)
{
    throw std::runtime_error("no");
}

const FUID kThingId(1, 2, 3, 4), kNothingId(5, 6, 7, 8), kMemoryId(9, 10, 11, 12), kOtherId(13, 14, 15, 16);
// Longer than the text fields it is copied into, so each copy has to be cut. It must stay above
// kInfo and kClasses, which keep its c_str pointers: objects in one source file are initialised
// from top to bottom.
const std::string kLong(300, 'x');

const PluginFactoryInfo kInfo = {kLong.c_str(), kLong.c_str(), kLong.c_str(), PFactoryInfo::kUnicode};
const PluginFactoryClass kClasses[] = {
    {&kThingId, 1, kLong.c_str(), kLong.c_str(), 0, kLong.c_str(), kLong.c_str(), kLong.c_str(),
     kLong.c_str(), makeThing, nullptr},
    {&kNothingId, 1, "c", "nothing", 0, "", "", "1", "VST 3.8.1", makeNothing, nullptr},
    {&kMemoryId, 1, "c", "memory", 0, "", "", "1", "VST 3.8.1", runOutOfMemory, nullptr},
    {&kOtherId, 1, "c", "other", 0, "", "", "1", "VST 3.8.1", failOtherwise, nullptr},
};

// The table is passed as a bare pointer, so the 4 must be kept equal to the number of entries in
// kClasses.
PluginFactory factory(kInfo, kClasses, 4);

// The search stops at the field's size. A field without a terminating zero therefore gives N,
// which the tests tell apart from the N - 1 of a text that was cut properly.
template <size_t N> size_t textLength(const char8 (&field)[N])
{
    return strnlen(field, N);
}

TEST(PluginFactoryTest, OverLongTextsAreCutAndEndInAZero)
{
    PFactoryInfo info;
    // Filled with nonzero bytes first, so a zero found at the end of a text must have been written
    // by the factory.
    std::memset(static_cast<void*>(&info), 0x5A, sizeof info);
    ASSERT_EQ(factory.getFactoryInfo(&info), kResultOk);
    EXPECT_EQ(textLength(info.vendor), sizeof info.vendor - 1);
    EXPECT_EQ(textLength(info.url), sizeof info.url - 1);
    EXPECT_EQ(textLength(info.email), sizeof info.email - 1);
    EXPECT_EQ(info.flags, PFactoryInfo::kUnicode);

    PClassInfo2 c;
    std::memset(static_cast<void*>(&c), 0x5A, sizeof c);
    ASSERT_EQ(factory.getClassInfo2(0, &c), kResultOk);
    for (size_t length : {textLength(c.category), textLength(c.name), textLength(c.subCategories),
                          textLength(c.vendor), textLength(c.version), textLength(c.sdkVersion)})
        EXPECT_GT(length, 0u);
    EXPECT_EQ(textLength(c.name), sizeof c.name - 1);
    EXPECT_EQ(textLength(c.subCategories), sizeof c.subCategories - 1);
    EXPECT_EQ(textLength(c.sdkVersion), sizeof c.sdkVersion - 1);

    PClassInfo c1;
    std::memset(static_cast<void*>(&c1), 0x5A, sizeof c1);
    ASSERT_EQ(factory.getClassInfo(0, &c1), kResultOk);
    EXPECT_EQ(textLength(c1.category), sizeof c1.category - 1);
    EXPECT_EQ(textLength(c1.name), sizeof c1.name - 1);
}

// One failing creation: the label for the trace, the class to ask for and the answer expected.
struct CreateCase
{
    const char* what;
    const FUID* cid;
    tresult expected;
};

TEST(PluginFactoryTest, CreationFailuresAnswerWithoutAnObject)
{
    const CreateCase cases[] = {
        {"a creation function that makes nothing", &kNothingId, kNoInterface},
        {"out of memory", &kMemoryId, kOutOfMemory},
        {"any other exception", &kOtherId, kInternalError},
    };
    for (const CreateCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts as a non-null pointer, so the null check below proves that the factory cleared
        // it.
        void* obj = &factory;
        EXPECT_EQ(factory.createInstance(c.cid->toTUID(), FUnknown::iid, &obj), c.expected);
        EXPECT_EQ(obj, nullptr);
    }
}

TEST(PluginFactoryTest, TheCreationReferenceIsDroppedEitherWay)
{
    const int before = Thing::destroyed;
    void* obj = nullptr;
    ASSERT_EQ(factory.createInstance(kThingId.toTUID(), FUnknown::iid, &obj), kResultOk);
    // The count goes from 1 at creation to 2 with the query and back to 1 when the factory drops
    // its own reference, so this release reaches 0.
    EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 0u); // the caller's reference was the only one
    EXPECT_EQ(Thing::destroyed, before + 1);

    // An interface the object lacks: the new object is released at once.
    const TUID other = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    obj = &factory;
    // The query adds nothing here, so dropping the creation reference takes the count from 1 to 0
    // and destroys the object.
    EXPECT_EQ(factory.createInstance(kThingId.toTUID(), other, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(Thing::destroyed, before + 2);
}

TEST(PluginFactoryTest, AnEmptyTableHasNoClasses)
{
    PluginFactory empty(kInfo, nullptr, 0);
    EXPECT_EQ(empty.countClasses(), 0);
    PClassInfo info{};
    // With no classes, index 0 is already out of range.
    EXPECT_EQ(empty.getClassInfo(0, &info), kInvalidArgument);
    void* obj = &info;
    // An unknown class id gets the same answer as a missing interface.
    EXPECT_EQ(empty.createInstance(kThingId.toTUID(), FUnknown::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
}

} // namespace
