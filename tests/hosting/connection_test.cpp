// Connecting the two halves: directly, and through the host's recording proxies.
#include "fake_plugin.h"

#include "hosting/connection.h"
#include "hosting/host_application.h"

#include <gtest/gtest.h>

namespace kiv::host
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;
using test::CallLog;
using test::FakeController;
using test::FakeProcessor;

// Connects a logging processor and controller in two ways, through recording proxies and directly,
// and checks what crosses and how the link is taken down. Both halves are initialized with the
// host application before each test and terminated after it. The controller sends a "hello" during
// its own connect, so each successful connection leaves a trace in the shared log without further
// calls.
class HostConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        processor->initialize(&host);
        controller->initialize(&host);
    }
    void TearDown() override
    {
        processor->terminate();
        controller->terminate();
    }

    CallLog log;
    HostApplication host;
    // Declared after the log and the host, so both halves are destroyed before the objects they
    // point to.
    IPtr<FakeProcessor> processor = owned(new FakeProcessor(&log));
    IPtr<FakeController> controller = owned(new FakeController(&log));
    IComponent* component() { return processor; }
    IEditController* editController() { return controller; }
};

TEST_F(HostConnection, ProxiesForwardAndRecordMessages)
{
    Connection connection(component(), editController());
    ASSERT_EQ(kResultOk, connection.connect());
    // The controller greets the processor as soon as it is connected.
    EXPECT_EQ(std::vector<std::string>{"hello"}, connection.controllerToProcessor()->messageIds());
    EXPECT_EQ(kResultOk, connection.controllerToProcessor()->answers().at(0));
    // The greeting is the last entry, so the processor was connected before the controller was.
    EXPECT_EQ("processor notify hello", log.back());
    EXPECT_TRUE(connection.processorToController()->messages().empty());

    EXPECT_EQ(kResultOk, connection.disconnect());
    EXPECT_EQ(kResultOk, connection.disconnect()); // idempotent
    EXPECT_FALSE(connection.controllerToProcessor()->connected());
    // The second disconnect answers kResultOk but must not reach the processor again.
    const int disconnects = static_cast<int>(std::count(log.begin(), log.end(), "processor disconnect"));
    EXPECT_EQ(1, disconnects);
}

TEST_F(HostConnection, ProxyRefusesASecondPeerAndNullArguments)
{
    ConnectionProxy proxy(processor);
    EXPECT_EQ(kInvalidArgument, proxy.connect(nullptr));
    ASSERT_EQ(kResultOk, proxy.connect(controller));
    EXPECT_EQ(kResultFalse, proxy.connect(controller));
    EXPECT_EQ(kInvalidArgument, proxy.notify(nullptr));
    // The refusal leaves the link in place, as the disconnect with the right peer then succeeds.
    EXPECT_EQ(kResultFalse, proxy.disconnect(processor)); // not its peer
    EXPECT_EQ(kResultOk, proxy.disconnect(controller));
    // The proxy lives on the stack, so a reference still held after disconnect would outlive it.
    EXPECT_EQ(0, proxy.referenceCount());
}

TEST_F(HostConnection, PairConnectsDirectlyBothWays)
{
    ASSERT_EQ(kResultOk, connectPair(component(), editController()));
    EXPECT_EQ("processor notify hello", log.back());
    EXPECT_EQ(kResultFalse, connectPair(component(), editController())); // already connected
    EXPECT_EQ(kResultOk, disconnectPair(component(), editController()));
    EXPECT_EQ(kNoInterface, connectPair(nullptr, editController()));
}

} // namespace
} // namespace kiv::host
