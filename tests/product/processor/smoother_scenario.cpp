// The generator of the golden stream: phrases of input separated by gaps, drawn from a small fixed generator.
#include "smoother_scenario.h"

#include "product/cc_lissor_params.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

namespace qeb::cc_lissor::test
{
namespace
{

// splitmix64: fixed arithmetic, so the stream is the same with every standard library.
class Draw
{
public:
    explicit Draw(uint64_t seed) : state(seed) {}
    uint64_t next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number in lo..hi.
    int64_t range(int64_t lo, int64_t hi)
    {
        return lo + static_cast<int64_t>(next() % uint64_t(hi - lo + 1));
    }
    bool chance(int percent) { return range(0, 99) < percent; }

private:
    uint64_t state;
};

class Builder
{
public:
    Builder(uint64_t seed, double sampleRate, int64_t length) : draw(seed), rate(sampleRate), end(length) {}

    // Three independent tracks laid over one another: the target controller with its gaps and quiet spells,
    // a busy background of other input, and now and then a setting change.
    Scenario build()
    {
        // Settings first, so that the target track knows which controller is smoothed when.
        for (int64_t t = ms(3000); t < end - ms(2000); t += ms(draw.range(3000, 15000)))
            settingChange(t);
        for (int64_t t = ms(50); t < end - ms(2000); t += gap())
            t = targetPhrase(t);
        for (int64_t t = ms(10); t < end - ms(2000); t += ms(draw.range(10, 400)))
            t = backgroundPhrase(t);
        Scenario s;
        s.sampleRate = rate;
        s.length = end;
        s.cues = std::move(cues);
        sortCues(s.cues);
        return s;
    }

private:
    int64_t ms(int64_t milliseconds) const { return static_cast<int64_t>(rate * milliseconds / 1000.0); }

    // Mostly inside the fast window, sometimes a little short of it, sometimes a quiet spell beyond it.
    int64_t gap()
    {
        const int64_t kind = draw.range(0, 99);
        if (kind < 70)
            return ms(draw.range(20, 800));
        if (kind < 88)
            return ms(draw.range(1000, 4900));
        return ms(draw.range(5100, 11000)); // beyond even a 10 s fast window at times
    }

    int64_t targetPhrase(int64_t t)
    {
        const int64_t kind = draw.range(0, 99);
        if (kind < 45)
            return faderMove(t, kSmoothedChannel, draw.range(3, 12));
        if (kind < 65)
            return faderMove(t, kSmoothedChannel, draw.range(40, 250)); // slow hand
        if (kind < 82)
            return singleJump(t);
        if (kind < 90)
            return faderMove(t, kImmediateChannel, draw.range(3, 20));
        return faderMove(t, kPassChannel, draw.range(3, 20));
    }

    int64_t backgroundPhrase(int64_t t)
    {
        const int64_t kind = draw.range(0, 99);
        if (kind < 40)
            return otherController(t);
        if (kind < 75)
            return notes(t);
        return bendSweep(t);
    }

    // A fader on the target controller: updates every `everyMs` milliseconds, drifting by a few values
    // or leaping now and then.
    int64_t faderMove(int64_t t, uint8_t channel, int64_t everyMs)
    {
        const int64_t updates = draw.range(2, 40);
        int value = static_cast<int>(draw.range(0, 127));
        for (int64_t i = 0; i < updates && t < end - ms(1000); ++i)
        {
            if (draw.chance(15))
                value = static_cast<int>(draw.range(0, 127));
            else
                value = std::clamp(value + static_cast<int>(draw.range(-8, 8)), 0, 127);
            addController(t, channel, targetAt(t), static_cast<uint16_t>(value));
            t += ms(everyMs) + draw.range(0, 40);
        }
        return t;
    }

    int64_t singleJump(int64_t t)
    {
        addController(t, kSmoothedChannel, targetAt(t), static_cast<uint16_t>(draw.range(0, 127)));
        return t + 1;
    }

    int64_t otherController(int64_t t)
    {
        static constexpr uint16_t kOthers[] = {1, 7, 11, 64, 74, 128}; // 128: channel pressure
        const uint16_t cc = kOthers[draw.range(0, 5)];
        const auto channel = static_cast<uint8_t>(draw.range(0, 3));
        for (int64_t i = draw.range(1, 12); i > 0; --i)
        {
            addController(t, channel, cc, static_cast<uint16_t>(draw.range(0, 127)));
            t += ms(draw.range(2, 30));
        }
        return t;
    }

    int64_t notes(int64_t t)
    {
        for (int64_t i = draw.range(1, 8); i > 0; --i)
        {
            const auto channel = static_cast<uint8_t>(draw.range(0, 2));
            const auto pitch = static_cast<uint16_t>(draw.range(36, 96));
            cues.push_back(Cue::note(t, channel, pitch, static_cast<uint16_t>(draw.range(1, 127))));
            cues.push_back(Cue::note(t + ms(draw.range(30, 600)), channel, pitch, 0));
            t += ms(draw.range(0, 250));
        }
        return t;
    }

    int64_t bendSweep(int64_t t)
    {
        int64_t bend = draw.range(0, 16383);
        for (int64_t i = draw.range(5, 40); i > 0; --i)
        {
            bend = std::clamp<int64_t>(bend + draw.range(-1500, 1500), 0, 16383);
            addController(t, static_cast<uint8_t>(draw.range(0, 2)), 129, static_cast<uint16_t>(bend));
            t += ms(draw.range(3, 12));
        }
        return t;
    }

    void settingChange(int64_t t)
    {
        switch (draw.range(0, 4))
        {
        case 0:
            addSetting(t, kRampId, draw.range(0, 15) / 15.0);
            break;
        case 1:
            addSetting(t, kFastWindowId, draw.range(0, 19) / 19.0);
            break;
        case 2:
            addSetting(t, kInstantWindowId, draw.range(0, 40) / 127.0);
            break;
        default:
        {
            // Now and then the new controller's first value arrives at the very position of the change.
            static constexpr int kTargets[] = {11, 1, 74};
            // Mostly while a glide on the old controller runs, whose steps before the change must stay.
            if (draw.chance(70))
            {
                const uint16_t old = targetAt(t);
                addController(t - ms(60), kImmediateChannel, old, 0);
                addController(t - ms(40), kSmoothedChannel, old, 127);
            }
            const int cc = kTargets[draw.range(0, 2)];
            t = addSetting(t, kTargetCcId, cc / 127.0);
            targetFrom[t] = static_cast<uint16_t>(cc);
            if (draw.chance(50))
                addController(t, kSmoothedChannel, static_cast<uint16_t>(cc),
                              static_cast<uint16_t>(draw.range(0, 127)));
            break;
        }
        }
    }

    // One controller point per position, so that its order among other parameters cannot depend on the
    // blocks.
    void addController(int64_t t, uint8_t channel, uint16_t source, uint16_t value)
    {
        while (controllerAt.contains(t))
            ++t;
        controllerAt.insert(t);
        cues.push_back(source == 129 ? Cue::bend(t, channel, value) : Cue::cc(t, channel, source, value));
    }

    int64_t addSetting(int64_t t, Steinberg::Vst::ParamID id, double normalized)
    {
        while (settingAt.contains(t))
            ++t;
        settingAt.insert(t);
        cues.push_back(Cue::setting(t, id, normalized));
        return t;
    }

    // The controller "Target CC" names at position t.
    uint16_t targetAt(int64_t t) const
    {
        auto it = targetFrom.upper_bound(t);
        return it == targetFrom.begin() ? uint16_t{11} : std::prev(it)->second;
    }

    static constexpr uint8_t kSmoothedChannel = 0;
    static constexpr uint8_t kImmediateChannel = 1;
    static constexpr uint8_t kPassChannel = 2;

    Draw draw;
    double rate;
    int64_t end;
    std::map<int64_t, uint16_t> targetFrom; // position of each "Target CC" change -> its controller
    std::vector<Cue> cues;
    std::set<int64_t> controllerAt;
    std::set<int64_t> settingAt;
};

} // namespace

Scenario makeScenario(uint64_t seed, double seconds)
{
    const double rate = 44100.0;
    return Builder(seed, rate, static_cast<int64_t>(seconds * rate)).build();
}

} // namespace qeb::cc_lissor::test
