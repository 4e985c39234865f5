#pragma once
// HouseAdCards: the look of the house adverts, made of our usual pieces: a
// full-screen card with an invitation (or, for the rewarded advert, to keep
// the round), its countdown and a close button, and the banner strip along
// the bottom of the screen. Install hands both builders to the house advert
// service.
//   An invitation never promotes the screen the player is on: in Journey (a
//   level, or the season panel over the menu) it invites to Classic; before
//   Journey is unlocked it invites to Journey and says how to unlock it;
//   otherwise Journey and the new season take turns.
#include "Core/Enums.h"

namespace DrennGames::UI {

enum class HouseInvitation { Journey, JourneyLocked, Season, Classic };

struct HouseAdCards {
    static void Install();
    // What a card (turn: the how-many-th card; the banner passes 0) invites to.
    static HouseInvitation Choose(bool inJourney, bool journeyUnlocked, int turn);
};

} // namespace DrennGames::UI
