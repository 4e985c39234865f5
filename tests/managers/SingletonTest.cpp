/*
 * Checks how three kinds of singleton come into being and go away, and how ResourceManager finds
 * sprites and typed assets. Each test starts its own Engine, because the instances are components
 * on that engine's nodes and a new engine begins a new run. Destruction is requested first and
 * looked for after one engine.Step. The small structs count or flag their hooks, so a test can
 * tell how an instance came about.
 */
#include <gtest/gtest.h>

#include "Core/Extensions.h"
#include "Core/Singleton/DynamicSingleton.h"
#include "Core/Singleton/PersistentSceneSingleton.h"
#include "Core/Singleton/StaticSceneSingleton.h"
#include "Managers/ResourceManager.h"
#include "Platform/Application.h"

using namespace DrennGames::Defines;
using namespace DrennGames::FrameWork;
using namespace Platform;

namespace {
struct AppManager : DynamicSingleton<AppManager> {
    int initialized = 0;
    bool quitBefore = false;
    // The count tells the two origins apart: an instance created by Instance() ends with 1, one
    // found in the scene stays at 0.
    void OnInitialize() override
    {
        DynamicSingleton::OnInitialize();
        ++initialized;
    }
    void OnApplicationQuitBefore() override { quitBefore = true; }
};

struct SceneController : StaticSceneSingleton<SceneController> {
    int initialized = 0;
    void Initialize() override { ++initialized; }
};

struct Keeper : PersistentSceneSingleton<Keeper> {};
} // namespace

TEST(DynamicSingleton, CreatedOnceThenAbsentAfterDestroy)
{
    Engine engine;
    EXPECT_FALSE(AppManager::IsExist());
    AppManager* a = AppManager::Instance();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetNode()->Name(), "AppManager (Singleton)");
    EXPECT_TRUE(a->GetNode()->IsPersistent());
    EXPECT_EQ(AppManager::Instance(), a);
    EXPECT_EQ(a->initialized, 1);
    EXPECT_TRUE(AppManager::IsExist());

    a->ReleaseSingleton();
    engine.Step(0.016f);
    EXPECT_FALSE(AppManager::IsExist());
    EXPECT_EQ(AppManager::Instance(), nullptr); // shutting down for the rest of the run
}

TEST(DynamicSingleton, FoundInSceneWithoutInitializeAndQuitShutsDown)
{
    Engine engine; // a new run: the previous test's shutdown is forgotten
    AppManager* placed = engine.CreateRoot("Placed")->AddComponent<AppManager>();
    EXPECT_EQ(AppManager::Instance(), placed);
    EXPECT_EQ(placed->initialized, 0);
    // Quit takes effect without a Step. The component can still be read right after it, although
    // IsExist() already says false.
    engine.App().Quit();
    EXPECT_TRUE(placed->quitBefore);
    EXPECT_FALSE(AppManager::IsExist());
    EXPECT_EQ(AppManager::Instance(), nullptr);
}

TEST(StaticSceneSingleton, WakeStoresAndMissingInstanceRaisesTheMessage)
{
    Engine engine;
    EXPECT_FALSE(SceneController::IsExist());
    // FAIL() returns from the test if nothing is thrown, so the later lines never run on a wrong
    // footing. The message holds the letter T itself, not the name of the type.
    try {
        SceneController::Instance();
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Static Scene Singleton: T Is Not Exist !");
    }
    Node* root = engine.CreateRoot("MainRoot");
    SceneController* c = root->AddComponent<SceneController>();
    EXPECT_TRUE(SceneController::IsExist());
    EXPECT_EQ(SceneController::Instance(), c);
    EXPECT_EQ(c->initialized, 1);
    root->SetActive(false); // a merely deactivated root keeps its instance
    EXPECT_EQ(SceneController::Instance(), c);
    Node::Destroy(root);
    engine.Step(0.016f);
    EXPECT_FALSE(SceneController::IsExist());
}

TEST(PersistentSceneSingleton, HoldsItsInstanceUntilDestroyed)
{
    Engine engine;
    Node* n = engine.CreateRoot("Keeper");
    Keeper* k = n->AddComponent<Keeper>();
    EXPECT_TRUE(n->IsPersistent());
    EXPECT_EQ(Keeper::Instance(), k);
    Node::Destroy(n);
    engine.Step(0.016f);
    EXPECT_EQ(Keeper::Instance(), nullptr);
    // Shutting down: a new one destroys itself on wake.
    Node* late = engine.CreateRoot("Late");
    // The node is active, so the component wakes inside AddComponent and the node is marked
    // destroyed before any Step.
    late->AddComponent<Keeper>();
    EXPECT_TRUE(late->IsDestroyed());
}

TEST(ResourceManager, SpritesIconsAndTypedAssets)
{
    struct Collect {
        int BlockType, BlockColor, GearType;
    };
    Engine engine;
    auto* rm = engine.CreateRoot("Resources")->AddComponent<ResourceManager>();
    Sprite gear{"bubble_icon"}, red{"9"};
    rm->spritesDictionary[DrennGames::Extensions::ToIconKey(GearType::Bubble)] = &gear;
    rm->spritesDictionary[DrennGames::Extensions::ToKeyNormalBlock(BlockColor::Red)] = &red;
    // Block type 3 takes its key from GearType and block type 1 from BlockColor. Block type 0
    // finds nothing, although its colour is the same 1 that gave the red sprite.
    EXPECT_EQ(rm->GetIconSprite(Collect{3, 0, 1}), &gear);
    EXPECT_EQ(rm->GetIconSprite(Collect{1, 1, 0}), &red);
    EXPECT_EQ(rm->GetIconSprite(Collect{0, 1, 0}), nullptr);
    EXPECT_EQ(rm->GetSprite("missing"), nullptr);

    rm->resourcesDictionary["GlobalShapeList"] = TextAsset{"GlobalShapeList", "[]"};
    ASSERT_NE(rm->GetResources<TextAsset>("GlobalShapeList"), nullptr);
    EXPECT_EQ(rm->GetResources<TextAsset>("GlobalShapeList")->text, "[]");
    // The key exists but holds a TextAsset, so asking for a Node gives null instead of a wrongly
    // typed pointer.
    EXPECT_EQ(rm->GetResources<Node>("GlobalShapeList"), nullptr);
    Node* tmpl = engine.CreateRoot("bubble_block", false);
    rm->resourcesDictionary["BubbleBlock"] = tmpl;
    EXPECT_EQ(rm->GetResources<Node>("BubbleBlock"), tmpl);
}
