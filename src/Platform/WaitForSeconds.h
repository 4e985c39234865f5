#pragma once
// A reusable description of a wait in scaled game time. Routines await it;
// shared instances (DrennDefines' WAIT_SECONDS_*) are created once and reused.
namespace Platform {

struct WaitForSeconds {
    float Seconds = 0.0f;
    constexpr explicit WaitForSeconds(float seconds) : Seconds(seconds) {}
};

} // namespace Platform
