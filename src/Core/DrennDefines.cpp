/*
 * Defines the shared wait objects, built once for the whole program, and looks up the data key,
 * where the environment takes precedence over the value built in.
 */
#include "Core/DrennDefines.h"

#include <cstdlib>

#ifndef PLORRIX_ENC_KEY
#define PLORRIX_ENC_KEY "k83p5r0tv"
#endif

namespace DrennGames::Defines {

const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_025{0.025f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_3{0.03f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_10{0.1f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_30{0.3f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_50{0.5f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_60{0.6f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_75{0.75f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_100{1.0f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_120{1.2f};
const Platform::WaitForSeconds DrennDefines::WAIT_SECONDS_150{1.5f};
// Matches BannerAdsDelaySeconds but is written separately, so changing one leaves the other as it
// was.
const Platform::WaitForSeconds DrennDefines::WAIT_BANNER{2.0f};

// Reads the environment on each call. A variable that is set but empty counts as unset.
std::string DrennDefines::ENC_KEY()
{
    if (const char* env = std::getenv("PLORRIX_ENC_KEY"); env != nullptr && *env != '\0') return env;
    return PLORRIX_ENC_KEY;
}

} // namespace DrennGames::Defines
