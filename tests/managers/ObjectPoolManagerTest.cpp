/*
 * Checks the pool of reusable node copies from registration to clearing, with a small prefab whose
 * component counts its wake-ups. AddToPool makes idle copies under a group node, Spawn takes one
 * out or makes another when none is left, and Despawn puts it back under the group. Pools are
 * keyed by the prefab's node name, so a key has to be registered before Spawn gives anything for
 * it. Destroyed nodes are looked at after an engine step, through node references that turn null.
 */
#include <gtest/gtest.h>

#include "Managers/ObjectPoolManager.h"

using namespace DrennGames::FrameWork;
using namespace Platform;

namespace {
struct Cell : Cloneable<Cell> {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

struct PoolFixture : ::testing::Test {
    Engine engine;
    // The prefabs hang under an inactive root, so the originals are not live in the scene
    // themselves.
    Node* prefabs = engine.CreateRoot("Prefabs", false);
    Node* cell = prefabs->CreateChild("CellBlock");
    ObjectPoolManager* pool = nullptr;
    void SetUp() override
    {
        cell->AddComponent<Cell>();
        // Instance is asked for after the engine member exists, as the manager lives on a node of
        // that engine.
        pool = ObjectPoolManager::Instance();
    }
};
} // namespace

TEST_F(PoolFixture, RegistrationMakesNamedInactiveCopiesUnderGroupParent)
{
    EXPECT_EQ(pool->GetNode()->Name(), "ObjectPoolManager (Singleton)");
    EXPECT_TRUE(pool->IsInitialized());
    pool->AddToPool(PoolInformation(cell, nullptr, 3));
    // The pool root is made by the first AddToPool, so at this point it is the newest root.
    Node* root = engine.Roots().back();
    ASSERT_EQ(pool->PoolRoot(), root);
    EXPECT_EQ(root->Name(), "ObjectPool_RootParent");
    Node* group = root->Find("CellBlock_root");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->ChildCount(), 3);
    for (Node* copy : group->Children()) {
        EXPECT_EQ(copy->Name(), "CellBlock");
        EXPECT_FALSE(copy->ActiveSelf());
    }
    // Registering again keeps the first registration and makes nothing.
    Node* board = engine.CreateRoot("Board");
    pool->AddToPool(PoolInformation(cell, board, 5));
    EXPECT_EQ(group->ChildCount(), 3);
    EXPECT_EQ(board->ChildCount(), 0);
    EXPECT_EQ(pool->IdleCount("CellBlock"), 3);
}

TEST_F(PoolFixture, SpawnFormsAndDespawnRules)
{
    EXPECT_EQ(pool->Spawn("Unknown"), nullptr);
    pool->AddToPool(PoolInformation(cell, nullptr, 1));
    Node* board = engine.CreateRoot("Board");

    Node* a = pool->Spawn("CellBlock", board, {1.5f, -2.0f, 7.0f}, 0.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_EQ(a->Parent(), board);
    // The z of 7 is dropped: a spawned copy lies at z 0 whatever depth was asked for.
    EXPECT_EQ(a->Position(), (Vector3{1.5f, -2.0f, 0.0f}));
    // Empty pool: one more copy, inactive for the plain form.
    Node* b = pool->Spawn("CellBlock");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_FALSE(b->ActiveSelf());
    // The typed form returns the component instead of the node, and here the copy is already
    // active. The pool is empty again, so this makes a third copy.
    Cell* c = pool->Spawn<Cell>("CellBlock", {0, 0, 0}, 0.0f);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->IsActiveAndEnabled());

    pool->Despawn(a, true);
    pool->Despawn(a, true); // twice: pushed once
    pool->Despawn(b, false);
    pool->Despawn(&c->node(), true);
    // One copy was registered and two more were made on demand. Returning a, a, b and c therefore
    // gives 3 idle copies, not 4, because the second return of a is ignored.
    EXPECT_EQ(pool->IdleCount("CellBlock"), 3); // more returned than first made: all idle
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(a->Parent()->Name(), "CellBlock_root");

    Node* stranger = engine.CreateRoot("NotPooled");
    // The name NotPooled is no key, so the node is left as it was, still active.
    pool->Despawn(stranger, true);
    EXPECT_TRUE(stranger->ActiveSelf());
}

TEST_F(PoolFixture, ClearPoolEmptiesEveryPoolAndNextSceneRegistersAgain)
{
    Node* effect = prefabs->CreateChild("LineBreaking_Vfx");
    pool->AddToPool(PoolInformation(cell, nullptr, 2));
    pool->AddToPool(PoolInformation(effect, nullptr, 1));
    Node* board = engine.CreateRoot("Board");
    // This copy sits under the board, outside the pool root, so ClearPool must leave it alive
    // while the one below goes with the root.
    Node* inUseElsewhere = pool->Spawn("CellBlock", board, {0, 0, 0}, 0);
    NodeRef underRoot = pool->Spawn("LineBreaking_Vfx", {0, 0, 0}, 0)->Ref(); // stays under the pool root
    NodeRef oldRoot = pool->PoolRoot()->Ref();

    pool->ClearPool();
    // The references are read after a frame, when the destroyed nodes are gone.
    engine.Step(0.016f);
    EXPECT_FALSE(pool->IsExistInPool("CellBlock"));
    EXPECT_EQ(pool->Spawn("CellBlock"), nullptr);
    EXPECT_EQ(oldRoot.Get(), nullptr);
    EXPECT_EQ(underRoot.Get(), nullptr);
    EXPECT_FALSE(inUseElsewhere->IsDestroyed());
    pool->Despawn(inUseElsewhere, true); // no longer a key: ignored
    EXPECT_TRUE(inUseElsewhere->ActiveSelf());

    pool->AddToPool(PoolInformation(cell, nullptr, 1));
    EXPECT_TRUE(pool->IsExistInPool("CellBlock"));
    EXPECT_NE(pool->PoolRoot(), nullptr);
    EXPECT_NE(pool->Spawn("CellBlock"), nullptr);
}

TEST_F(PoolFixture, IdleCopyDestroyedByItsParentIsNotHandedOut)
{
    Node* scene = engine.CreateRoot("SceneParent");
    pool->AddToPool(PoolInformation(cell, scene, 1));
    // The idle copy was parked under this scene node, so destroying the node takes the copy with
    // it while the pool still has it listed.
    Node::Destroy(scene);
    engine.Step(0.016f);
    Node* fresh = pool->Spawn("CellBlock"); // the old copy is gone; the parent too
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Parent(), nullptr);
}
