// The host's messages and attribute lists, and the host context that creates them.
#include "hosting/host_application.h"
#include "hosting/message.h"

#include "pluginterfaces/base/smartpointer.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Exercises the host's attribute lists on their own, then the host context that hands out
// messages, with and without injected faults. createMessage takes a plug-in's route: it asks the
// host for an instance by class and interface id and adopts the returned reference, so the pointer
// is empty when the host gave none. Attribute values are typed, and a getter succeeds only for the
// type stored under the key. Faults are set on the host and show in the messages created
// afterwards.
IPtr<IMessage> createMessage(HostApplication& host, tresult* answer = nullptr)
{
    void* object = nullptr;
    TUID cid, iid;
    IMessage::iid.toTUID(cid);
    IMessage::iid.toTUID(iid);
    const tresult result = host.createInstance(cid, iid, &object);
    if (answer)
        *answer = result;
    return owned(static_cast<IMessage*>(object));
}

TEST(HostAttributeList, GettersAnswerOnlyForTheStoredType)
{
    // owned adopts the reference the new object starts with and adds none, so the list is freed
    // when the pointer goes out of scope.
    IPtr<IAttributeList> list = owned(static_cast<IAttributeList*>(new AttributeList()));
    const uint8 bytes[] = {1, 2, 3};
    ASSERT_EQ(kResultOk, list->setBinary("rows", bytes, 3));
    ASSERT_EQ(kResultOk, list->setInt("count", 5));
    int64 number = 0;
    double real = 0;
    const void* data = nullptr;
    // Starts at 9, so the zero seen after the refused getBinary shows that a failed call clears
    // the size.
    uint32 size = 9;
    EXPECT_EQ(kResultFalse, list->getInt("rows", number));
    EXPECT_EQ(kResultFalse, list->getFloat("count", real));
    EXPECT_EQ(kResultFalse, list->getBinary("count", data, size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(kResultFalse, list->getBinary("missing", data, size));
    ASSERT_EQ(kResultOk, list->getBinary("rows", data, size));
    ASSERT_EQ(3u, size);
    EXPECT_EQ(2, static_cast<const uint8*>(data)[1]);
    ASSERT_EQ(kResultOk, list->getInt("count", number));
    EXPECT_EQ(5, number);
    ASSERT_EQ(kResultOk, list->setInt("count", 6)); // replaces
    list->getInt("count", number);
    EXPECT_EQ(6, number);
}

TEST(HostAttributeList, BinaryEdges)
{
    IPtr<IAttributeList> list = owned(static_cast<IAttributeList*>(new AttributeList()));
    EXPECT_EQ(kInvalidArgument, list->setBinary("rows", nullptr, 8));
    // Null data is refused with a size of 8 but accepted with 0. The empty value is really stored:
    // reading it succeeds with size 0, whereas a missing key answers kResultFalse.
    EXPECT_EQ(kResultOk, list->setBinary("empty", nullptr, 0));
    const void* data = nullptr;
    uint32 size = 7;
    EXPECT_EQ(kResultOk, list->getBinary("empty", data, size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(kInvalidArgument, list->setInt(nullptr, 1));
}

TEST(HostAttributeList, StringsAreCutToTheBufferAndEnded)
{
    IPtr<IAttributeList> list = owned(static_cast<IAttributeList*>(new AttributeList()));
    const TChar text[] = {'a', 'b', 'c', 'd', 0};
    ASSERT_EQ(kResultOk, list->setString("name", text));
    TChar buffer[3] = {'x', 'x', 'x'};
    // The size is given in bytes, not characters: three 16-bit characters make 6, which leaves
    // room for 'a', 'b' and the terminator out of the four stored.
    ASSERT_EQ(kResultOk, list->getString("name", buffer, sizeof(buffer)));
    EXPECT_EQ('a', buffer[0]);
    EXPECT_EQ('b', buffer[1]);
    EXPECT_EQ(0, buffer[2]);
    // One byte cannot hold even the two-byte terminator, so the call is refused instead of leaving
    // an unended string.
    EXPECT_EQ(kInvalidArgument, list->getString("name", buffer, 1));
}

TEST(HostApplication, CreatesMessagesWithAttributes)
{
    HostApplication host;
    // Starts as an error, so the kResultOk checked below must have come from the host.
    tresult answer = kInternalError;
    auto message = createMessage(host, &answer);
    ASSERT_EQ(kResultOk, answer);
    ASSERT_TRUE(message);
    EXPECT_EQ(nullptr, message->getMessageID());
    message->setMessageID("kiv.cc.map");
    EXPECT_STREQ("kiv.cc.map", message->getMessageID());
    ASSERT_NE(nullptr, message->getAttributes());
    EXPECT_EQ(1, host.messagesCreated());

    String128 name{};
    ASSERT_EQ(kResultOk, host.getName(name));
    EXPECT_EQ('k', name[0]);
}

TEST(HostApplication, FaultsReachThePlugIn)
{
    HostApplication host({.refuseMessages = true});
    tresult answer = kResultOk;
    EXPECT_FALSE(createMessage(host, &answer));
    EXPECT_NE(kResultOk, answer);

    // The new set replaces the old one: refuseMessages is not named here and falls back to its
    // default, so messages can be created again.
    host.setFaults({.messagesWithoutAttributes = true});
    auto bare = createMessage(host);
    ASSERT_TRUE(bare);
    EXPECT_EQ(nullptr, bare->getAttributes());

    host.setFaults({.refuseBinary = true});
    auto refusing = createMessage(host);
    ASSERT_TRUE(refusing);
    const uint8 byte = 1;
    EXPECT_EQ(kResultFalse, refusing->getAttributes()->setBinary("rows", &byte, 1));
}

TEST(HostApplication, AnswersOnlyMessagesAndAttributeLists)
{
    HostApplication host;
    // A non-null pointer that is never dereferenced; the null check below shows that a refused
    // request clears the output.
    void* object = reinterpret_cast<void*>(1);
    TUID cid;
    IHostApplication::iid.toTUID(cid);
    EXPECT_EQ(kNoInterface, host.createInstance(cid, cid, &object));
    EXPECT_EQ(nullptr, object);

    void* self = nullptr;
    // A successful query adds a reference that the caller must release, taking the count to 1 and
    // back to 0. The host is a local variable, so reaching 0 must not delete it.
    EXPECT_EQ(kResultOk, host.queryInterface(IHostApplication::iid, &self));
    EXPECT_EQ(static_cast<IHostApplication*>(&host), self);
    EXPECT_EQ(1, host.referenceCount());
    host.release();
    EXPECT_EQ(0, host.referenceCount());
}

} // namespace
} // namespace kiv::host
