// The progress bar: quiet at first, then the position, the bar and the time left on one line it clears.
#include "lissor/progress_bar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

namespace
{

using kiv::lissor::ProgressBar;

// Takes the length from the current position, so call it right after the last write and before the
// file is closed.
std::string written(std::FILE* file)
{
    std::string text(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    text.resize(std::fread(text.data(), 1, text.size(), file));
    return text;
}

TEST(ProgressBarTest, DrawsThePositionTheBarAndTheTimeLeftThenClearsItsLine)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        // The inner scope destroys the bar before the file is read, so its closing output is
        // included.
        ProgressBar bar(file, 4000.0, 0.0);
        bar.update(1000.0);
    }
    const std::string text = written(file);
    std::fclose(file);
    // Searching backwards from 0 matches only a prefix. 1000 of 4000 s is 25%, and 7.5 of 30 cells
    // shows as 7.
    EXPECT_EQ(text.rfind("\r\033[K  16:40 of 1:06:40  [#######.......................]  25%  ", 0), 0u)
        << text;
    EXPECT_NE(text.find(" left"), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 4), "\r\033[K") << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
}

TEST(ProgressBarTest, AShortRenderShowsNothing)
{
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        ProgressBar bar(file, 40.0);
        bar.update(20.0);
        bar.update(40.0);
    }
    // Empty means that not even the line-clearing sequence was written.
    EXPECT_EQ(written(file), "");
    std::fclose(file);
}

} // namespace
