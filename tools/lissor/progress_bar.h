// ProgressBar: a long render's position in the file, its time left and a bar, redrawn on one terminal line.
#pragma once

#include <chrono>
#include <cstdio>

namespace kiv::lissor
{

// Draws nothing for the first `quietSeconds`, so that short renders stay quiet, then at most ten times a
// second. The caller decides whether to show it at all (stderr a terminal, no --quiet).
class ProgressBar
{
public:
    ProgressBar(std::FILE* out, double lengthSeconds, double quietSeconds = 1.0);
    ~ProgressBar(); // clears the line it drew

    // `seconds`: how far into the file the render is.
    void update(double seconds);

private:
    void draw(double seconds, double elapsed);

    std::FILE* out_;
    double length_;
    double quiet_;
    std::chrono::steady_clock::time_point start_;
    double lastDraw_ = -1;
    bool drawn_ = false;
};

} // namespace kiv::lissor
