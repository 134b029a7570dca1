// The entry guards: what a thrown exception becomes, that the undo runs only then, and the null answer.
#include "framework/entry_guard.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

namespace kiv
{
namespace
{

using Steinberg::tresult;

// Each row runs through guardEntry without an undo, with one that records its call, and with one
// that throws; the result code must be the same each time.
TEST(EntryGuard, ExceptionsBecomeResultCodesAndTheUndoRunsOnlyAfterOne)
{
    // The throwing lambdas spell out their return type, since a body without a return statement
    // would be deduced as void. The first row answers a failure code without throwing, which shows
    // that the undo depends on the exception and not on the result.
    const struct
    {
        const char* what;
        std::function<tresult()> call;
        tresult expected;
        bool undone;
    } cases[] = {
        {"an answer passes", [] { return Steinberg::kResultFalse; }, Steinberg::kResultFalse, false},
        {"out of memory", []() -> tresult { throw std::bad_alloc(); }, Steinberg::kOutOfMemory, true},
        {"a library error", []() -> tresult { throw std::runtime_error("x"); }, Steinberg::kInternalError,
         true},
        {"anything else", []() -> tresult { throw 7; }, Steinberg::kInternalError, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(guardEntry(c.call), c.expected);
        bool undone = false;
        EXPECT_EQ(guardEntry(c.call, [&] { undone = true; }), c.expected);
        EXPECT_EQ(undone, c.undone);
        EXPECT_EQ(guardEntry(c.call, []() { throw 1; }), c.expected) << "a throwing undo is dropped";
    }
}

TEST(EntryGuard, CreateOrNullAnswersTheObjectOrNull)
{
    int made = 5;
    EXPECT_EQ(createOrNull([&]() -> int* { return &made; }), &made);
    EXPECT_EQ(createOrNull([]() -> int* { throw std::bad_alloc(); }), nullptr);
    // Throwing an int shows that the guard also catches what does not derive from std::exception.
    EXPECT_EQ(createOrNull([]() -> int* { throw 3; }), nullptr);
}

} // namespace
} // namespace kiv
