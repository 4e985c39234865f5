// One save is one transaction: the records written together are kept all or
// none, through a refused write, a full disk or a kill; a failed save is tried
// again at the next one and told to the player once; the data folder's lock
// is the kernel's and ends with the process.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "Core/DrennDefines.h"
#include "Core/Extensions.h"
#include "Managers/UserDataManager.h"
#include "PersistenceTestUtil.h"
#include "Platform/Application.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Preferences/PreferenceStoreError.h"
#include "Platform/Preferences/SqlitePreferenceStore.h"
#include "Platform/Resources.h"
#include "Scenes/SceneAssembly.h"
#include "UI/SaveFailureNotice.h"
#include "Utils/RecordCodec.h"

using namespace DrennGames;
using namespace TestUtil;
using Defines::DrennDefines;
using DrennGames::FrameWork::UserDataManager;
using Platform::PreferenceStore;
using Platform::PreferenceStoreError;
using Platform::SqlitePreferenceStore;

namespace {

UserDataManager& PlaceManager(Platform::Engine& engine)
{
    return *engine.CreateRoot("SaveData")->AddComponent<UserDataManager>();
}

// Every record carries the number of the save it was written by.
void Stamp(UserDataManager& m, int save)
{
    m.ClassicPlayData.Score = save;
    m.JourneyPlayData.Score = save;
    m.UserData.Level = save;
}

struct Stamps {
    int classic = -1, journey = -1, user = -1;
};
Stamps Read(PreferenceStore& store)
{
    Stamps s;
    if (auto c = RecordCodec::Decode<ClassicModeData>(store.GetString(DrennDefines::PPKEY_CLASSIC_MODE_DATA)))
        s.classic = c->Score;
    if (auto j = RecordCodec::Decode<JourneyModeData>(store.GetString(DrennDefines::PPKEY_JOURNEY_MODE_DATA)))
        s.journey = j->Score;
    if (auto u = RecordCodec::Decode<UserData>(store.GetString(DrennDefines::PPKEY_USER_DATA))) s.user = u->Level;
    return s;
}

// A SQLite store whose write of one key is refused, part way through a save.
class RefusingStore : public SqlitePreferenceStore {
public:
    using SqlitePreferenceStore::SqlitePreferenceStore;
    void SetString(std::string_view key, std::string_view value) override
    {
        if (key == refused) throw PreferenceStoreError("disk full");
        SqlitePreferenceStore::SetString(key, value);
    }
    std::string refused;
};

} // namespace

TEST(SaveTransaction, ARefusedRecordTakesTheWholeSaveWithItOnDisk)
{
    TempFolder dir;
    {
        Platform::Engine engine;
        auto store = std::make_unique<RefusingStore>(dir.path);
        RefusingStore& kept = *store;
        engine.SetPreferences(std::move(store));
        UserDataManager& manager = PlaceManager(engine);
        LogCapture log;
        Stamp(manager, 1);
        ASSERT_TRUE(manager.SaveAll());
        Stamp(manager, 2);
        kept.refused = DrennDefines::PPKEY_USER_DATA; // written last
        EXPECT_FALSE(manager.SaveAll());
        const Stamps s = Read(kept);
        EXPECT_EQ(s.classic, 1) << "the classic record went back with the refused user record";
        EXPECT_EQ(s.journey, 1);
        EXPECT_EQ(s.user, 1);
    }
    SqlitePreferenceStore reopened(dir.path);
    const Stamps s = Read(reopened);
    EXPECT_EQ(s.classic, 1);
    EXPECT_EQ(s.user, 1);
}

TEST(SaveTransaction, FailedSaveIsRetriedAtTheNextAndToldOnce)
{
    Platform::Engine engine;
    auto owned = std::make_unique<Platform::MemoryPreferenceStore>();
    Platform::MemoryPreferenceStore& store = *owned;
    engine.SetPreferences(std::move(owned));
    UserDataManager& manager = PlaceManager(engine);
    std::vector<std::string> told;
    const int listener =
        UserDataManager::OnSaveFailed.AddListener([&told](const std::string& line) { told.push_back(line); });
    LogCapture log;

    store.SetFailWrites(true);
    manager.SettingsData.IsSoundEnabled = false;
    manager.WriteSettingsData();
    Stamp(manager, 5);
    EXPECT_FALSE(manager.SaveAll());
    EXPECT_EQ(told.size(), 1u) << "told once, however many saves fail";
    EXPECT_EQ(manager.PendingRecords(), UserDataManager::PlayRecords | UserDataManager::Settings);
    EXPECT_FALSE(store.HasKey(DrennDefines::PPKEY_SETTINGS_DATA));

    // Room again: the next save point (here only the user record) writes everything left over.
    store.SetFailWrites(false);
    EXPECT_TRUE(manager.Save(UserDataManager::User));
    EXPECT_EQ(manager.PendingRecords(), 0u);
    const Stamps s = Read(store);
    EXPECT_EQ(s.classic, 5);
    EXPECT_EQ(s.journey, 5);
    EXPECT_EQ(s.user, 5);
    EXPECT_FALSE(
        RecordCodec::Decode<UserSettingsData>(store.GetString(DrennDefines::PPKEY_SETTINGS_DATA))->IsSoundEnabled);

    // A new run of failures is told again.
    store.SetFailWrites(true);
    EXPECT_FALSE(manager.SaveAll());
    EXPECT_EQ(told.size(), 2u);
    UserDataManager::OnSaveFailed.RemoveListener(listener);
}

// In the running game: a save refused at going to the background shows the
// notice once, touches pass through, and the next save writes what was left.
TEST(SaveTransaction, PlayerIsToldOnceInTheRunningGame)
{
    TempFolder folder;
    Platform::SetDataFolderOverride(folder.path.string());
    {
        Platform::Engine engine;
        engine.SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
        auto owned = std::make_unique<Platform::MemoryPreferenceStore>();
        Platform::MemoryPreferenceStore& store = *owned;
        engine.SetPreferences(std::move(owned));
        UserData user;
        user.IsPlayedTutorial = true;
        store.SetString(DrennDefines::PPKEY_USER_DATA, RecordCodec::Encode(user));
        FrameWork::SceneAssembly::Build(engine);
        ASSERT_TRUE(FrameWork::SceneAssembly::RunUntilScene(engine, Defines::SceneType::MainScene, 10.0f));
        UI::SaveFailureNotice* notice = nullptr;
        for (Platform::Node* root : engine.Roots())
            if (root->Name() == "NoticeCanvas") notice = root->GetComponent<UI::SaveFailureNotice>();
        ASSERT_NE(notice, nullptr);
        EXPECT_FALSE(notice->IsShowing());

        LogCapture log;
        store.SetFailWrites(true);
        UserDataManager::Instance()->ClassicPlayData.BestScore = 4321;
        engine.App().SetPaused(true);
        engine.App().SetPaused(false);
        engine.RunFor(0.1f, 1.0f / 60.0f);
        EXPECT_TRUE(notice->IsShowing());
        engine.RunFor(UI::SaveFailureNotice::ShowSeconds, 1.0f / 60.0f);
        EXPECT_FALSE(notice->IsShowing()) << "the notice goes by itself";
        engine.App().SetPaused(true);
        engine.App().SetPaused(false);
        engine.RunFor(0.1f, 1.0f / 60.0f);
        EXPECT_FALSE(notice->IsShowing()) << "told once, not at every failed save";

        store.SetFailWrites(false);
        engine.App().SetPaused(true);
        EXPECT_EQ(UserDataManager::Instance()->PendingRecords(), 0u);
        EXPECT_EQ(
            RecordCodec::Decode<ClassicModeData>(store.GetString(DrennDefines::PPKEY_CLASSIC_MODE_DATA))->BestScore,
            4321);
    }
    Platform::SetDataFolderOverride("");
}

TEST(SaveTransaction, NestedBatchesCommitAsOneAndAFailedInnerOneUndoesAll)
{
    for (const bool onDisk : {false, true}) {
        SCOPED_TRACE(onDisk ? "sqlite" : "memory");
        TempFolder dir;
        std::unique_ptr<PreferenceStore> store;
        if (onDisk)
            store = std::make_unique<SqlitePreferenceStore>(dir.path);
        else
            store = std::make_unique<Platform::MemoryPreferenceStore>();
        store->SetString("a", "old");
        {
            PreferenceStore::Batch outer(*store);
            store->SetString("a", "new");
            {
                PreferenceStore::Batch inner(*store);
                store->SetString("b", "new");
            } // not committed: the whole save is abandoned
            EXPECT_THROW(store->SetString("c", "new"), PreferenceStoreError);
            EXPECT_THROW(outer.Commit(), PreferenceStoreError);
        }
        EXPECT_EQ(store->GetString("a"), "old");
        EXPECT_FALSE(store->HasKey("b"));
        {
            PreferenceStore::Batch outer(*store);
            store->SetString("a", "new");
            PreferenceStore::Batch inner(*store);
            store->SetString("b", "new");
            inner.Commit();
            outer.Commit();
        }
        EXPECT_EQ(store->GetString("a"), "new");
        EXPECT_EQ(store->GetString("b"), "new");
    }
}

// The folder is locked, not a file in it: no file to delete, none left behind
// to block, and the lock ends with its process, however it ends.
TEST(SaveTransaction, DataFolderLockIsHeldByTheKernel)
{
    TempFolder dir;
    {
        SqlitePreferenceStore first(dir.path);
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
            if (entry.path().filename().string().ends_with(".lock")) std::filesystem::remove(entry.path(), ec);
        }
        EXPECT_THROW(SqlitePreferenceStore second(dir.path), PreferenceStoreError);
    }
    // A stale lock file from an older build does not block.
    {
        std::ofstream stale(dir.path / "prefs.sqlite3.lock");
    }
    EXPECT_NO_THROW(SqlitePreferenceStore again(dir.path));

    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::alarm(20);
        try {
            SqlitePreferenceStore held(dir.path);
            char go = 1;
            if (::write(ready[1], &go, 1) != 1) ::_exit(3);
            for (;;) ::pause();
        } catch (...) {
            ::_exit(2);
        }
    }
    ::close(ready[1]);
    char go = 0;
    ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the other game did not start";
    ::close(ready[0]);
    bool heldByChild = false;
    try {
        SqlitePreferenceStore probe(dir.path);
    } catch (const PreferenceStoreError&) {
        heldByChild = true;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(heldByChild);
    EXPECT_NO_THROW(SqlitePreferenceStore after(dir.path)) << "a killed game does not keep its lock";
}

// A game saving in a loop is killed 50 times at random instants: each time,
// the classic, journey and user records on disk come from one and the same save.
TEST(SaveTransaction, KilledWhileSavingLeavesRecordsOfOneSave)
{
    TempFolder dir;
    int lastSave = 0;
    for (int attempt = 0; attempt < 50; ++attempt) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            ::alarm(20); // never outlive a broken parent
            Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
            try {
                Platform::Engine engine;
                engine.SetPreferences(std::make_unique<SqlitePreferenceStore>(dir.path));
                UserDataManager& manager = PlaceManager(engine);
                int save = std::max(Read(engine.Preferences()).classic, 0) + 1;
                // Large boards, so a save spans many pages.
                std::vector<ExistBlockData> blocks;
                for (int i = 0; i < 64; ++i)
                    blocks.push_back(ExistBlockData::CreateNormalBlockData(i / 8, i % 8, BlockColor::Red, i));
                manager.ClassicPlayData.ExistBlocks = blocks;
                manager.JourneyPlayData.ExistBlocks = blocks;
                char go = 1;
                if (::write(ready[1], &go, 1) != 1) ::_exit(3);
                for (;; ++save) {
                    Stamp(manager, save);
                    if (!manager.SaveAll()) ::_exit(4);
                }
            } catch (...) {
                ::_exit(2);
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1) << "the saver did not start";
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(Extensions::EffectsRandom().Range(0, 60'000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "saver ended on its own with " << status;

        SqlitePreferenceStore store(dir.path);
        const Stamps s = Read(store);
        if (s.classic == -1) {
            // Killed before its first save ended: nothing of it is there.
            EXPECT_EQ(s.journey, -1);
            EXPECT_EQ(s.user, -1);
            continue;
        }
        ASSERT_EQ(s.journey, s.classic) << "attempt " << attempt;
        ASSERT_EQ(s.user, s.classic) << "attempt " << attempt;
        ASSERT_GE(s.classic, lastSave);
        lastSave = s.classic;
    }
    // How many saves fit between the kills depends on the disk and the build (a
    // sanitizer build saves slowly); that some did is what the kills need.
    EXPECT_GT(lastSave, 0) << "the saver never got going";
}

// A stored value that is not text at all (a number, a blob written by some
// other program) is kept as it is, not as "".
TEST(SaveTransaction, AValueThatIsNotTextIsBackedUpAsStored)
{
    TempFolder dir;
    Platform::Engine engine;
    auto owned = std::make_unique<SqlitePreferenceStore>(dir.path);
    SqlitePreferenceStore& store = *owned;
    engine.SetPreferences(std::move(owned));
    store.SetInt(DrennDefines::PPKEY_CLASSIC_MODE_DATA, 42);
    UserDataManager& manager = PlaceManager(engine);
    LogCapture log;
    manager.ReadAllUserData();
    EXPECT_EQ(KeptCopies(store, DrennDefines::PPKEY_CLASSIC_MODE_DATA), std::vector<std::string>{"42"});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("kept under"), std::string::npos) << log.lines[0];
}
