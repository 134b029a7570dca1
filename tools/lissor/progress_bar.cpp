// ProgressBar: "  0:12:30 of 2:00:00  [######......]  10%  1:52 left", redrawn in place with a carriage
// return.
#include "lissor/progress_bar.h"

#include "lissor/clock_text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kiv::lissor
{

namespace
{

// Redraws a single status line from the render position and the wall-clock time since
// construction. Updates pass through a time gate, and those that get through are drawn and flushed
// at once. Drawing also sets the flag that makes the destructor erase the line, so a bar that
// never appeared leaves the output untouched.
constexpr int kBarWidth = 30;

} // namespace

// The floor on the length keeps the division in draw defined for an empty render.
ProgressBar::ProgressBar(std::FILE* out, double lengthSeconds, double quietSeconds)
    : out_(out), length_(std::max(1e-9, lengthSeconds)), quiet_(quietSeconds),
      start_(std::chrono::steady_clock::now())
{
}

ProgressBar::~ProgressBar()
{
    if (drawn_)
    {
        std::fputs("\r\033[K", out_);
        std::fflush(out_);
    }
}

void ProgressBar::update(double seconds)
{
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (elapsed < quiet_ || (drawn_ && elapsed - lastDraw_ < 0.1))
        return;
    lastDraw_ = elapsed;
    draw(seconds, elapsed);
}

void ProgressBar::draw(double seconds, double elapsed)
{
    const double done = std::clamp(seconds / length_, 0.0, 1.0);
    const int filled = static_cast<int>(done * kBarWidth);
    const std::string bar = std::string(static_cast<size_t>(filled), '#') +
                            std::string(static_cast<size_t>(kBarWidth - filled), '.');
    // Assumes a steady pace: 10 s spent at a quarter done gives 10 * 0.75 / 0.25 = 30 s left.
    const std::string left = done > 0 ? clockText(elapsed * (1 - done) / done) + " left" : "";
    std::fprintf(out_, "\r\033[K  %s of %s  [%s] %3d%%  %s", clockText(seconds).c_str(),
                 clockText(length_).c_str(), bar.c_str(), static_cast<int>(done * 100), left.c_str());
    std::fflush(out_);
    drawn_ = true;
}

} // namespace kiv::lissor
