/*
 * Pins down when components receive their callbacks: on creation, activation, disabling,
 * destruction, failure and copying. Probes append each callback to one global list, and a test
 * compares that list with the exact expected order. Awake and OnEnable run as soon as a component
 * becomes active, while Start, the updates and the actual destruction wait for Engine::Step.
 * Because the list is shared and engines also write to it while they shut down, it has to be
 * cleared before each use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Engine.h"
#include "Platform/Log.h"

using namespace Platform;

namespace {

// Shared by every Probe in the file, whichever engine it belongs to.
std::vector<std::string> g_seen;

// Writes "<node>.<callback>" for every callback it receives.
class Probe : public Component {
public:
    void Awake() override { Seen("Awake"); }
    void OnEnable() override { Seen("OnEnable"); }
    void Start() override { Seen("Start"); }
    void Update() override
    {
        if (logUpdates) Seen("Update");
    }
    void LateUpdate() override
    {
        if (logUpdates) Seen("LateUpdate");
    }
    void OnDisable() override { Seen("OnDisable"); }
    void OnDestroy() override { Seen("OnDestroy"); }
    // Off by default, because a line per frame would bury the callbacks that most cases are about.
    bool logUpdates = false;

private:
    void Seen(const char* what) { g_seen.push_back(Name() + "." + what); }
};

// One table row: run acts on a fresh engine, and expected is the whole content of g_seen
// afterwards, markers included.
struct Case {
    const char* name;
    std::function<void(Engine&)> run;
    std::vector<std::string> expected;
};

Probe* Add(Node* n, bool logUpdates = false)
{
    // On an active node Awake and OnEnable have already run when this call returns, so the flag
    // set below can only affect later frames.
    auto* p = n->AddComponent<Probe>();
    p->logUpdates = logUpdates;
    return p;
}

} // namespace

TEST(Lifecycle, CallbackOrderTable)
{
    const std::vector<Case> cases = {
        {"add on active node, then one frame",
         [](Engine& e) {
             Add(e.CreateRoot("A"), true);
             e.Step(0.1f);
         },
         {"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}},
        {"activating a root wakes its subtree parent first",
         [](Engine& e) {
             Node* root = e.CreateRoot("R", false);
             Add(root);
             Node* c1 = root->CreateChild("C1");
             Add(c1);
             Add(c1->CreateChild("G"));
             Add(root->CreateChild("C2"));
             // The marker proves that adding probes to an inactive tree calls nothing: it must be
             // the first entry. The order after it is depth first, with G under C1 coming before
             // the sibling C2. No frame is run, so no Start appears.
             g_seen.push_back("--");
             root->SetActive(true);
         },
         {"--", "R.Awake", "R.OnEnable", "C1.Awake", "C1.OnEnable", "G.Awake", "G.OnEnable", "C2.Awake",
          "C2.OnEnable"}},
        {"deactivation disables the subtree; reactivation does not wake again",
         [](Engine& e) {
             Node* root = e.CreateRoot("R");
             Add(root);
             Add(root->CreateChild("C"));
             e.Step(0.1f);
             root->SetActive(false);
             root->SetActive(true);
             // This second frame would expose a repeated Start. The expected list has one Start
             // per probe, since waking and starting happen once in a component's life.
             e.Step(0.1f);
         },
         {"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable", "R.Start", "C.Start", "R.OnDisable", "C.OnDisable",
          "R.OnEnable", "C.OnEnable"}},
        {"an inactive child stays asleep when its parent activates",
         [](Engine& e) {
             Node* root = e.CreateRoot("R", false);
             Node* c = root->CreateChild("C");
             Add(c);
             // The child's own flag is now off, so activating the root passes it by. Its Awake
             // comes only when the child itself is switched on.
             c->SetActive(false);
             root->SetActive(true);
             g_seen.push_back("--");
             c->SetActive(true);
         },
         {"--", "C.Awake", "C.OnEnable"}},
        {"a disabled component wakes but is not enabled or started",
         [](Engine& e) {
             Node* n = e.CreateRoot("N", false);
             Probe* p = Add(n);
             // Awake depends on the node being active, OnEnable and Start also on the component
             // being enabled. The frame before the marker therefore yields no Start, and enabling
             // later gives OnEnable at once and Start in the next frame.
             p->SetEnabled(false);
             n->SetActive(true);
             e.Step(0.1f);
             g_seen.push_back("--");
             p->SetEnabled(true);
             e.Step(0.1f);
         },
         {"N.Awake", "--", "N.OnEnable", "N.Start"}},
        {"destroy is deferred to the end of the frame",
         [](Engine& e) {
             Node* root = e.CreateRoot("R");
             Add(root);
             Add(root->CreateChild("C"));
             e.Step(0.1f);
             // Destroy only queues the root, so "queued" is logged before any teardown callback.
             // The following Step then runs OnDisable for the whole subtree before the first
             // OnDestroy.
             Node::Destroy(root);
             g_seen.push_back("queued");
             e.Step(0.1f);
         },
         {"R.Awake", "R.OnEnable", "C.Awake", "C.OnEnable", "R.Start", "C.Start", "queued", "R.OnDisable",
          "C.OnDisable", "R.OnDestroy", "C.OnDestroy"}},
        {"a node that never woke gets no OnDestroy",
         [](Engine& e) {
             Node* n = e.CreateRoot("N", false);
             Add(n);
             // Without an Awake there is nothing to undo, so neither OnDisable nor OnDestroy is
             // called and the list stays empty.
             Node::Destroy(n);
             e.Step(0.1f);
         },
         {}},
        {"two scene roots: switching deactivates one and activates the other",
         [](Engine& e) {
             Node* main = e.CreateRoot("Main");
             Node* game = e.CreateRoot("Game", false);
             Add(main);
             Add(game);
             e.Step(0.1f);
             main->SetActive(false);
             // Game has been asleep until now, so it gets Awake and OnEnable here and its Start in
             // the next frame. Main.OnDisable comes first only because the old root is switched
             // off before the new one is switched on.
             game->SetActive(true);
             e.Step(0.1f);
         },
         {"Main.Awake", "Main.OnEnable", "Main.Start", "Main.OnDisable", "Game.Awake", "Game.OnEnable", "Game.Start"}},
        {"destroying one component leaves the node's others running",
         [](Engine& e) {
             Node* n = e.CreateRoot("N");
             Probe* a = Add(n);
             e.Step(0.1f);
             Component::Destroy(a);
             e.Step(0.1f);
             EXPECT_EQ(n->GetComponent<Probe>(), nullptr);
         },
         {"N.Awake", "N.OnEnable", "N.Start", "N.OnDisable", "N.OnDestroy"}},
    };

    for (const auto& c : cases) {
        // Drops what the previous case's engine wrote while it was torn down.
        g_seen.clear();
        // Held by pointer so that the comparison comes first and the teardown second, before the
        // next case clears the list.
        auto engine = std::make_unique<Engine>();
        c.run(*engine);
        // What the engine tears down at its end is not part of the case.
        EXPECT_EQ(g_seen, c.expected) << c.name;
        engine.reset();
    }
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame)
{
    Engine engine;
    // Adds a child in its first update only. It is no Probe and writes nothing itself, so the list
    // holds the new component's callbacks alone.
    struct Spawner : Component {
        void Update() override
        {
            if (!done) node().CreateChild("Late")->AddComponent<Probe>()->logUpdates = true;
            done = true;
        }
        bool done = false;
    };
    g_seen.clear();
    engine.CreateRoot("S")->AddComponent<Spawner>();
    engine.Step(0.1f);
    // The late probe wakes inside AddComponent, but the running frame no longer visits it: even
    // its LateUpdate is absent, although logging is on.
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
    engine.Step(0.1f);
    EXPECT_EQ(g_seen, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update",
                                                "Late.LateUpdate"}));
}

TEST(Lifecycle, ExceptionInCallbackIsLoggedAndTheFrameGoesOn)
{
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors list, so it must be removed before that list
    // goes out of scope.
    Log::SetSink([&](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) errors.emplace_back(line);
    });
    {
        Engine engine;
        struct Thrower : Component {
            void Update() override
            {
                ++updates;
                throw std::runtime_error("boom");
            }
            int updates = 0;
        };
        auto* t = engine.CreateRoot("Bomb")->AddComponent<Thrower>();
        g_seen.clear();
        Add(engine.CreateRoot("After"), true);
        engine.Step(0.1f);
        engine.Step(0.1f);
        // A component that has thrown is not switched off; it is called again in the second frame.
        EXPECT_EQ(t->updates, 2);
        EXPECT_EQ(std::count(g_seen.begin(), g_seen.end(), "After.Update"), 2);
    }
    // Comes before the ASSERT, which returns from the test on failure and would leave the sink
    // pointing at a dead list.
    Log::SetSink({});
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "boom (in Update of 'Bomb')");
}

TEST(Lifecycle, DestroyedSubtreeStaysValidUntilFrameEnd)
{
    Engine engine;
    Node* root = engine.CreateRoot("R");
    for (int i = 0; i < 3; ++i) root->CreateChild("c" + std::to_string(i));
    // The ported pattern "destroy every child while iterating" must not skip any.
    for (int i = 0; i < root->ChildCount(); ++i) Node::Destroy(root->Child(i));
    // The nodes are only marked, so the count stays 3 and the loop reaches indices 0, 1 and 2.
    // Immediate removal would shift c1 to index 0 after the first pass, and index 1 would already
    // be c2.
    EXPECT_EQ(root->ChildCount(), 3);
    engine.Step(0.1f);
    EXPECT_EQ(root->ChildCount(), 0);
}

TEST(Lifecycle, InstantiateCopiesTreeAndClonableComponents)
{
    Engine engine;
    struct Data : Cloneable<Data> {
        int value = 0;
        int awakes = 0;
        void Awake() override { ++awakes; }
    };
    // The template is inactive so that it never wakes: its counter stays 0 and its copies start
    // asleep as well.
    Node* tmpl = engine.CreateRoot("Cell", false);
    tmpl->SetSizeDelta({72, 72});
    tmpl->AddComponent<Data>()->value = 7;
    tmpl->CreateChild("Icon")->SetActive(false);
    Node* parent = engine.CreateRoot("Board");
    Node* copy = Node::Instantiate(*tmpl, parent);
    EXPECT_EQ(copy->Name(), "Cell");
    EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(copy->SizeDelta(), (Vector2{72, 72}));
    ASSERT_NE(copy->GetComponent<Data>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Data>()->value, 7);
    // The parent is active, but the copy took over the template's inactive flag, so Awake waits
    // for the SetActive below.
    EXPECT_EQ(copy->GetComponent<Data>()->awakes, 0);
    copy->SetActive(true);
    EXPECT_EQ(copy->GetComponent<Data>()->awakes, 1);
    ASSERT_NE(copy->Find("Icon"), nullptr);
    EXPECT_FALSE(copy->Find("Icon")->ActiveSelf());
}
