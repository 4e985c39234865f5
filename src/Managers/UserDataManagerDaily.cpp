// The daily challenge's part of the save data: one record of its own, kept
// like the others (encrypted JSON under its key).
#include "Core/DrennDefines.h"
#include "Managers/UserDataManager.h"
#include "Platform/DateTime.h"
#include "Platform/Log.h"
#include "Utils/EncDec.h"

namespace DrennGames::FrameWork {

using Defines::DrennDefines;

DailyChallenge::Day UserDataManager::Today()
{
    const Platform::DateTime now = Platform::DateTime::Now();
    return {now.Year(), now.Month(), now.Day()};
}

void UserDataManager::ReadDailyData()
{
    DailyData = {};
    Platform::PreferenceStore& store = Store();
    if (!store.HasKey(DrennDefines::PPKEY_DAILY_CHALLENGE_DATA)) return;
    const auto plain = EncDec::Decrypt(store.GetString(DrennDefines::PPKEY_DAILY_CHALLENGE_DATA));
    if (!plain) {
        // Set aside like any record that does not read; the days start again.
        SetAsideUnreadable(DrennDefines::PPKEY_DAILY_CHALLENGE_DATA, "it does not decrypt");
        return;
    }
    DailyData = DailyChallenge::FromJson(*plain);
}

bool UserDataManager::WriteDailyData()
{
    try {
        Store().SetString(DrennDefines::PPKEY_DAILY_CHALLENGE_DATA, EncDec::Encrypt(DailyChallenge::ToJson(DailyData)));
        return true;
    } catch (const std::exception& e) {
        Platform::Log::Warning(std::string("the daily challenge's record was not saved: ") + e.what());
        return false;
    }
}

bool UserDataManager::FinishDailyRound(const DailyChallenge::Day& day, int score)
{
    const bool counted = DailyChallenge::Finish(DailyData, day, score);
    if (counted) WriteDailyData();
    return counted;
}

} // namespace DrennGames::FrameWork
