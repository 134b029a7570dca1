// The built module's class factory, read and used through its interfaces after the module is loaded.
#include "class_id_bytes.h"
#include "hosting/plugin_module.h"
#include "module_under_test.h"
#include "product/cc_lissor_ids.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

using namespace Steinberg;

// The 16 bytes as hosts of this system store them in projects.
std::string hex(const TUID cid)
{
    static const char* digits = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < 16; ++i)
    {
        // The cast comes before the shift because a plain char may be signed: a byte such as 0xBA
        // would then be negative and index in front of digits. As unsigned it gives 11 and 10, so
        // "BA".
        const auto byte = static_cast<unsigned char>(cid[i]);
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// The class id as the SDK writes an FUID, the same text on every system (moduleinfo.json's form).
std::string fuidText(const TUID cid)
{
    // An FUID's text is 32 hex digits; the 33rd place holds the terminating zero.
    char8 text[33] = {};
    FUID::fromTUID(cid).toString(text);
    return text;
}

// Reads a fixed-size field up to its first zero, or to its end if it has none, so an unterminated
// field is not read past its size. A field still holding the tests' 0x5A fill comes back as a run
// of Z and fails its comparison.
std::string text(const char8* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

// The module is loaded once for the suite and shared by its tests, while each test runs in a
// fixture object of its own and fetches the factory pointer anew. The tests must therefore leave
// the factory as they found it.
class FactoryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        module = std::make_unique<kiv::host::PluginModule>(kiv::test::moduleUnderTest());
    }
    // Lets the module go while the test program still runs, not during the destruction of statics
    // after main.
    static void TearDownTestSuite() { module.reset(); }

    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test's body from running, so no test uses a factory
        // of a module that did not load.
        ASSERT_TRUE(module->ok()) << module->error();
        factory = module->factory();
    }

    // queryInterface hands out a reference, which the callers take over with owned(). EXPECT_EQ
    // only records a failure and goes on, so the callers still have to check the pointer for null.
    IPluginFactory2* factory2()
    {
        void* obj = nullptr;
        EXPECT_EQ(factory->queryInterface(IPluginFactory2::iid, &obj), kResultOk);
        return static_cast<IPluginFactory2*>(obj);
    }

    static std::unique_ptr<kiv::host::PluginModule> module;
    // A plain pointer that the fixture does not release; it must not be used once the module is
    // reset.
    IPluginFactory* factory = nullptr;
};

std::unique_ptr<kiv::host::PluginModule> FactoryTest::module;

TEST_F(FactoryTest, FactoryInfoNamesTheVendorWithUnicodeTexts)
{
    PFactoryInfo info;
    // The fill shows which fields the factory really writes: on zeroed memory the empty url and
    // email below would pass even if they were never touched. The cast to void* tells the compiler
    // that overwriting a type with a constructor is intended.
    std::memset(static_cast<void*>(&info), 0x5A, sizeof info);
    ASSERT_EQ(factory->getFactoryInfo(&info), kResultOk);
    EXPECT_EQ(text(info.vendor, sizeof info.vendor), "qeb");
    EXPECT_EQ(text(info.url, sizeof info.url), "");
    EXPECT_EQ(text(info.email, sizeof info.email), "");
    // 16 is PFactoryInfo::kUnicode (1 << 4) and nothing else, so any further flag fails here too.
    EXPECT_EQ(info.flags, 16);
    EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
}

// The class table as hosts read it; the class ids are pinned as bytes because hosts store them in projects.
struct ClassRow
{
    // In the form fuidText gives, not the stored byte order that hex shows.
    const char* cid;
    const char* category;
    const char* name;
    // This and subCategories exist only in PClassInfo2, so they are checked through getClassInfo2
    // alone.
    uint32 classFlags;
    const char* subCategories;
};

// The row order is the factory's index order: 0 is the processor, 1 the controller. Other tests
// use these indices directly, so a reordering has to be carried through them and kCreateTable.
const ClassRow kClassTable[] = {
    {"64BAB3378CDA40D48E63CCBA858720EB", "Audio Module Class", "qeb CC Lissor", 1, "Fx"},
    {"C99A0C1DD4A24B469E0BBBB2A47DCCB1", "Component Controller Class", "qeb CC Lissor Controller", 0, ""},
};

// Text and stored bytes can differ. In the COM layout of Windows the first eight bytes are swapped
// in groups: 64BAB337 8CDA 40D4 is stored as 37B3BA64 DA8C D440, and the other eight keep their
// order. fuidText hides this difference, so only the raw bytes can show a wrong layout.
TEST_F(FactoryTest, ClassIdsHaveThisSystemsByteOrder)
{
    const char* const bytes[] = {kiv::test::kProcessorIdBytes, kiv::test::kControllerIdBytes};
    for (int32 i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(kClassTable[i].name);
        PClassInfo info{};
        ASSERT_EQ(factory->getClassInfo(i, &info), kResultOk);
        EXPECT_EQ(hex(info.cid), bytes[i]);
    }
}

TEST_F(FactoryTest, ClassInfosAreExactlyTheTable)
{
    // Fatal, because the loop below reads exactly the indices 0 and 1.
    ASSERT_EQ(factory->countClasses(), 2);
    // owned() takes over the reference from factory2() without adding one and releases it at the
    // end of the test.
    IPtr<IPluginFactory2> f2 = owned(factory2());
    ASSERT_TRUE(f2);
    for (int32 i = 0; i < 2; ++i)
    {
        const ClassRow& row = kClassTable[i];
        SCOPED_TRACE(row.name);
        PClassInfo info;
        std::memset(static_cast<void*>(&info), 0x5A, sizeof info);
        ASSERT_EQ(factory->getClassInfo(i, &info), kResultOk);
        EXPECT_EQ(fuidText(info.cid), row.cid);
        EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ(text(info.category, sizeof info.category), row.category);
        EXPECT_EQ(text(info.name, sizeof info.name), row.name);

        PClassInfo2 info2;
        std::memset(static_cast<void*>(&info2), 0x5A, sizeof info2);
        ASSERT_EQ(f2->getClassInfo2(i, &info2), kResultOk);
        EXPECT_EQ(fuidText(info2.cid), row.cid);
        // The value of PClassInfo::kManyInstances, here as a plain number.
        EXPECT_EQ(info2.cardinality, 0x7FFFFFFF);
        EXPECT_EQ(text(info2.category, sizeof info2.category), row.category);
        EXPECT_EQ(text(info2.name, sizeof info2.name), row.name);
        EXPECT_EQ(info2.classFlags, row.classFlags);
        EXPECT_EQ(text(info2.subCategories, sizeof info2.subCategories), row.subCategories);
        // The class entry leaves its vendor empty although the factory info says "qeb". Because of
        // the fill, an empty text here means that the factory wrote it.
        EXPECT_EQ(text(info2.vendor, sizeof info2.vendor), "");
        // The version and the SDK's version are pinned as literals, so these two lines have to
        // change together with the module's.
        EXPECT_EQ(text(info2.version, sizeof info2.version), "0.9.3");
        EXPECT_EQ(text(info2.sdkVersion, sizeof info2.sdkVersion), "VST 3.8.1");
    }
}

TEST_F(FactoryTest, ClassIdsAreTheProductIds)
{
    PClassInfo info{};
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
    // Ties the ids the loaded module reports to the product's constants; an exchange of the two
    // entries would fail both comparisons.
    EXPECT_EQ(FUID::fromTUID(info.cid), qeb::cc_lissor::kProcessorUid);
    ASSERT_EQ(factory->getClassInfo(1, &info), kResultOk);
    EXPECT_EQ(FUID::fromTUID(info.cid), qeb::cc_lissor::kControllerUid);
}

TEST_F(FactoryTest, BadIndexOrNullInfoIsRefusedAndNothingIsWritten)
{
    IPtr<IPluginFactory2> f2 = owned(factory2());
    ASSERT_TRUE(f2);
    // One below the range, the first index past the two classes, and one far outside. The 2 is
    // what catches a bound that is off by one.
    for (int32 index : {-1, 2, 1000})
    {
        SCOPED_TRACE(index);
        PClassInfo info;
        std::memset(static_cast<void*>(&info), 0x5A, sizeof info);
        // Keeps the filled state, so that the memcmp after the call notices a single changed byte,
        // even from a call that writes first and refuses afterwards.
        PClassInfo info0 = info;
        EXPECT_EQ(factory->getClassInfo(index, &info), kInvalidArgument);
        EXPECT_EQ(std::memcmp(&info, &info0, sizeof info), 0);

        PClassInfo2 info2;
        std::memset(static_cast<void*>(&info2), 0x5A, sizeof info2);
        PClassInfo2 info2Before = info2;
        EXPECT_EQ(f2->getClassInfo2(index, &info2), kInvalidArgument);
        EXPECT_EQ(std::memcmp(&info2, &info2Before, sizeof info2), 0);
    }
    // Index 0 is valid, so the null pointer is the only reason left to refuse.
    EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
    EXPECT_EQ(f2->getClassInfo2(0, nullptr), kInvalidArgument);
}

TEST_F(FactoryTest, OneNonCountingObjectAnswersFactoryInterfacesOnly)
{
    auto getFactory = reinterpret_cast<IPluginFactory* (*)()>(module->symbol("GetPluginFactory"));
    ASSERT_NE(getFactory, nullptr);
    // Repeated calls have to answer one and the same object, which is also the one the fixture
    // holds.
    EXPECT_EQ(getFactory(), getFactory());
    EXPECT_EQ(getFactory(), factory);
    // Both calls answer the same constant. An object that counts would answer one less from
    // release than from the addRef before it.
    EXPECT_EQ(factory->addRef(), 1000u);
    EXPECT_EQ(factory->release(), 1000u);

    // All three ids must lead to the same address. The references obtained here are not given
    // back, which has no effect on an object that does not count.
    for (const FUID* iid : {&IPluginFactory2::iid, &IPluginFactory::iid, &FUnknown::iid})
    {
        void* obj = nullptr;
        EXPECT_EQ(factory->queryInterface(iid->toTUID(), &obj), kResultOk);
        EXPECT_EQ(obj, static_cast<void*>(factory));
    }
    // Starts as a valid pointer, so the null expected below can only come from the refusal.
    void* obj = factory;
    EXPECT_EQ(factory->queryInterface(IPluginFactory3::iid, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
    EXPECT_EQ(factory->queryInterface(IPluginFactory::iid, nullptr), kInvalidArgument);
}

struct CreateRow
{
    const char* what;
    int32 classIndex; // -1: an unknown class id
    const FUID* iid;
    tresult expected;
};

// Processor and controller are separate classes, and each refuses the other's main interface. An
// unknown class id gets the same answer as a missing interface, kNoInterface, so the result code
// alone does not tell the two apart.
const CreateRow kCreateTable[] = {
    {"processor as IAudioProcessor", 0, &Vst::IAudioProcessor::iid, kResultOk},
    {"processor as IComponent", 0, &Vst::IComponent::iid, kResultOk},
    {"controller as IEditController", 1, &Vst::IEditController::iid, kResultOk},
    {"processor lacks IEditController", 0, &Vst::IEditController::iid, kNoInterface},
    {"controller lacks IAudioProcessor", 1, &Vst::IAudioProcessor::iid, kNoInterface},
    {"unknown class id", -1, &Vst::IAudioProcessor::iid, kNoInterface},
};

TEST_F(FactoryTest, CreateInstanceFollowsTheTable)
{
    for (const CreateRow& row : kCreateTable)
    {
        SCOPED_TRACE(row.what);
        TUID cid;
        // A known id is read from the factory and not parsed from kClassTable, so it already has
        // this system's byte order. Sixteen bytes of 0x11 match neither class.
        if (row.classIndex < 0)
            std::memset(cid, 0x11, sizeof cid);
        else
        {
            PClassInfo info{};
            ASSERT_EQ(factory->getClassInfo(row.classIndex, &info), kResultOk);
            std::memcpy(cid, info.cid, sizeof cid);
        }
        void* obj = &cid; // anything but null, to see that a refusal clears it
        const tresult result = factory->createInstance(cid, row.iid->toTUID(), &obj);
        EXPECT_EQ(result, row.expected);
        if (row.expected == kResultOk)
        {
            // Fatal, because the pointer is called right below.
            ASSERT_NE(obj, nullptr);
            // The interface asked for is the one handed out: its own queryInterface knows it.
            auto* unknown = static_cast<FUnknown*>(obj);
            void* again = nullptr;
            EXPECT_EQ(unknown->queryInterface(row.iid->toTUID(), &again), kResultOk);
            EXPECT_EQ(again, obj);
            // Gives back the reference the query added. Without this the count would be 2 before
            // the last release, which would then answer 1 and leave the object alive.
            static_cast<FUnknown*>(again)->release();
            // One reference left, the caller's: releasing it destroys the object.
            EXPECT_EQ(unknown->release(), 0u);
        }
        else
            EXPECT_EQ(obj, nullptr);
    }
}

TEST_F(FactoryTest, CreateInstanceRefusesNullArguments)
{
    PClassInfo info{};
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
    // Any address but null will do, to see that the refusal clears it; it is set again before the
    // second call for the same reason.
    void* obj = &info;
    EXPECT_EQ(factory->createInstance(nullptr, Vst::IComponent::iid, &obj), kInvalidArgument);
    EXPECT_EQ(obj, nullptr);
    obj = &info;
    EXPECT_EQ(factory->createInstance(info.cid, nullptr, &obj), kInvalidArgument);
    EXPECT_EQ(obj, nullptr);
    // With no place for the result there is nothing to clear, so only the answer is checked.
    EXPECT_EQ(factory->createInstance(info.cid, Vst::IComponent::iid, nullptr), kInvalidArgument);
}

TEST_F(FactoryTest, ProcessorNamesTheControllerOfEntryOne)
{
    PClassInfo processorInfo{}, controllerInfo{};
    ASSERT_EQ(factory->getClassInfo(0, &processorInfo), kResultOk);
    ASSERT_EQ(factory->getClassInfo(1, &controllerInfo), kResultOk);
    void* obj = nullptr;
    // The component is never initialized here: it has to name its controller right after its
    // creation.
    ASSERT_EQ(factory->createInstance(processorInfo.cid, Vst::IComponent::iid, &obj), kResultOk);
    IPtr<Vst::IComponent> component = owned(static_cast<Vst::IComponent*>(obj));
    TUID controllerId{};
    ASSERT_EQ(component->getControllerClassId(controllerId), kResultOk);
    // Both ids come from the module in the same layout, so the raw bytes can be compared. A host
    // creates the controller from this id, and a wrong one would leave the processor without its
    // controller.
    EXPECT_EQ(hex(controllerId), hex(controllerInfo.cid));
}

TEST_F(FactoryTest, InstancesAreIndependent)
{
    PClassInfo info{};
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(factory->createInstance(info.cid, Vst::IComponent::iid, &first), kResultOk);
    ASSERT_EQ(factory->createInstance(info.cid, Vst::IComponent::iid, &second), kResultOk);
    // The first instance is still alive when the second is made, so equal addresses could only
    // mean a shared object.
    EXPECT_NE(first, second);
    static_cast<FUnknown*>(first)->release();
    static_cast<FUnknown*>(second)->release();
}

} // namespace
