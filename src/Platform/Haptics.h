#pragma once
// Haptics: short vibration pulses. The game switches the service on or off
// from the saved settings; a pulse while off does nothing. The headless
// backend records the pulses that would have been felt.
#include <vector>

namespace Platform {

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    virtual void Pulse(int milliseconds = 30, float amplitude = 1.0f) = 0;
};

class HeadlessHaptics : public IHaptics {
public:
    struct PulseRecord {
        int milliseconds;
        float amplitude;
    };
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool IsEnabled() const override { return enabled_; }
    void Pulse(int milliseconds, float amplitude) override
    {
        if (enabled_) Pulses.push_back({milliseconds, amplitude});
    }
    std::vector<PulseRecord> Pulses;

private:
    bool enabled_ = true;
};

} // namespace Platform
