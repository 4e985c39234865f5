#pragma once
// HouseAdCards: the look of the house adverts, made of our usual pieces: a
// full-screen card inviting the player to Journey mode or the next season
// (or, for the rewarded advert, to keep the round), with its countdown and a
// close button, and the banner strip along the bottom of the screen.
// Install hands both builders to the house advert service.
namespace DrennGames::UI {

struct HouseAdCards {
    static void Install();
};

} // namespace DrennGames::UI
