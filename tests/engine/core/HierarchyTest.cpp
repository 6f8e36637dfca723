/*
 * Checks the object tree: how poses, activity and scene membership pass from parent to child, and
 * how objects and components are found by path, tag, type or interface. Most tests build a small
 * tree, change it by reparenting, toggling or destroying, and compare the answers with the order
 * the tree now implies. Several do so from inside OnEnable or OnDisable, while the tree is still
 * being walked. Destroyed objects are checked through Ref, which reads as null once its target is
 * gone.
 */
#include "support/EngineTest.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneManager.h"

using namespace engine;

namespace {
class HierarchyTest : public EngineTest {};

// Not a Component itself, so lookups must find it through the object that implements it. The
// virtual destructor makes it polymorphic, which the dynamic_cast back to Component further down
// requires.
struct IMarker {
    virtual ~IMarker() = default;
};
struct Marked : Component, IMarker {};
struct Other : Component {};

// Rotation and scale leave small rounding errors, so vectors are compared by component within
// 0.0001.
void ExpectNear(const Vector3& a, const Vector3& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
} // namespace

TEST_F(HierarchyTest, WorldValuesComposeThroughParents)
{
    GameObject* parent = GameObject::Create("P");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C");
    // With false the child keeps its local values and takes its world pose from the new parent.
    child->transform().SetParent(&parent->transform(), false);
    child->transform().SetLocalPosition({0, 0, 1});
    // +z of a parent turned 90 degrees about y points along +x; scale 2 doubles the offset.
    ExpectNear(child->transform().Position(), {12, 0, 0});
    ExpectNear(child->transform().Forward(), {1, 0, 0});
    ExpectNear(child->transform().LossyScale(), {2, 2, 2});
    // The way back: (12, 0, 0) less the parent's position is (2, 0, 0), turned back it is (0, 0,
    // 2), and halved by the scale it is (0, 0, 1).
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // The world offset from the parent is (0, 4, 0). A turn about y leaves it as it is, and scale
    // 2 halves it to a local (0, 2, 0).
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().LocalPosition(), {0, 2, 0});
}

TEST_F(HierarchyTest, ReparentingKeepsWorldPoseWhenAsked)
{
    GameObject* a = GameObject::Create("A");
    a->transform().SetPosition({5, 0, 0});
    GameObject* b = GameObject::Create("B");
    b->transform().SetPosition({1, 2, 3});
    // With true the world pose stays and the local position is worked out anew: (1, 2, 3) less (5,
    // 0, 0) is (-4, 2, 3).
    b->transform().SetParent(&a->transform(), true);
    ExpectNear(b->transform().Position(), {1, 2, 3});
    ExpectNear(b->transform().LocalPosition(), {-4, 2, 3});
    // With false the local position stays and, without a parent, becomes the world position, so
    // the object jumps to (-4, 2, 3).
    b->transform().SetParent(nullptr, false);
    ExpectNear(b->transform().Position(), {-4, 2, 3});
}

TEST_F(HierarchyTest, ParentCannotBecomeItsOwnDescendant)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform().SetParent(&a->transform());
    // This would close a loop of parents. The call changes nothing: A stays a root and B stays its
    // child.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().Parent(), nullptr);
    EXPECT_EQ(b->transform().Parent(), &a->transform());
}

TEST_F(HierarchyTest, SiblingIndexAndPathLookup)
{
    GameObject* root = GameObject::Create("UI");
    auto makeChild = [&](const char* name, Transform& parent) {
        GameObject* c = GameObject::Create(name);
        c->transform().SetParent(&parent);
        return c;
    };
    GameObject* canvas = makeChild("Canvas", root->transform());
    GameObject* game = makeChild("Game", canvas->transform());
    makeChild("Controls", game->transform());
    GameObject* second = makeChild("Second", canvas->transform());
    // Canvas got Game first and Second after it, so Second starts at index 1.
    EXPECT_EQ(second->transform().GetSiblingIndex(), 1);
    second->transform().SetAsFirstSibling();
    EXPECT_EQ(second->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(canvas->transform().GetChild(0), &second->transform());
    EXPECT_EQ(root->transform().Find("Canvas/Game/Controls")->gameObject().Name(), "Controls");
    EXPECT_EQ(root->transform().Find("Canvas/Nope"), nullptr);
    // Empty parts are skipped; a part names a whole child, never the start of one.
    EXPECT_EQ(root->transform().Find("/Canvas//Game/Controls/"), root->transform().Find("Canvas/Game/Controls"));
    EXPECT_EQ(root->transform().Find(""), &root->transform());
    EXPECT_EQ(root->transform().Find("Can/Game"), nullptr);
    EXPECT_EQ(root->transform().Find("Canvas/GameControls"), nullptr);
    EXPECT_EQ(GameObject::Find("UI/Canvas/Game/Controls")->Name(), "Controls");
    // A bare name is matched at any depth, here three levels below the root, while a path with
    // slashes starts from a root.
    EXPECT_EQ(GameObject::Find("Controls")->Name(), "Controls");
    // Controls is still active itself but sits under Game, and GameObject::Find passes over
    // whatever is inactive through a parent.
    game->SetActive(false);
    EXPECT_EQ(GameObject::Find("Controls"), nullptr);
}

TEST_F(HierarchyTest, ActiveInHierarchyFollowsParents)
{
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform().SetParent(&a->transform());
    a->SetActive(false);
    // Deactivating the parent leaves the child's own flag alone. That is why the child is active
    // again as soon as it is detached, with no SetActive call.
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_FALSE(b->ActiveInHierarchy());
    b->transform().SetParent(nullptr);
    EXPECT_TRUE(b->ActiveInHierarchy());
}

TEST_F(HierarchyTest, ComponentQueries)
{
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    GameObject* grandchild = GameObject::Create("Grand");
    grandchild->transform().SetParent(&child->transform());
    // Added before the one on Child, so the lookups below show that the place in the tree decides,
    // not the order of creation.
    auto* deep = grandchild->AddComponent<Marked>();
    auto* other = root->AddComponent<Other>();
    auto* near = child->AddComponent<Marked>();

    EXPECT_EQ(root->GetComponentInChildren<Marked>(), near);
    // The interface part of a component may lie at another address than the component, so the
    // expected pointer is converted before comparing.
    EXPECT_EQ(root->GetComponentInChildren<IMarker>(), static_cast<IMarker*>(near));
    EXPECT_EQ(grandchild->GetComponentInParent<Other>(), other);
    EXPECT_EQ(root->GetComponentsInChildren<Marked>().size(), 2u);

    // Switches off Child and with it Grand, so both Marked components leave the lookups that don't
    // ask for inactive ones.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marked>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marked>(true), near);
    EXPECT_EQ(root->GetComponentsInChildren<Marked>(true).size(), 2u);
    EXPECT_EQ(FindObjectOfType<Marked>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marked>(true), near);
    child->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Marked>(), near);
    (void)deep;
}

TEST_F(HierarchyTest, InterfaceQueriesFollowComponentOrder)
{
    struct SecondMarked : Component, IMarker {};
    GameObject* object = GameObject::Create("A");
    auto* first = object->AddComponent<Marked>();
    auto* second = object->AddComponent<SecondMarked>();
    auto all = object->GetComponents<IMarker>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], static_cast<IMarker*>(first));
    EXPECT_EQ(all[1], static_cast<IMarker*>(second));
}

TEST_F(HierarchyTest, WeakReferencesReadNullAfterDestroyEvenWhenTheSlotIsReused)
{
    GameObject* a = GameObject::Create("A");
    Ref<Marked> marked(a->AddComponent<Marked>());
    // Built from the interface pointer, so this reference must also notice the end of an object it
    // knows only as an IMarker.
    Ref<IMarker> asInterface(marked.Get());
    Object::Destroy(a);
    // Runs the frame that carries out the Destroy, so that B is created after A's slot has been
    // given up.
    runtime.Step(0.0f);
    GameObject* b = GameObject::Create("B");
    b->AddComponent<Marked>();
    EXPECT_FALSE(marked);
    EXPECT_FALSE(asInterface);
    EXPECT_TRUE(marked == nullptr);
}

TEST_F(HierarchyTest, TagsAndLayers)
{
    GameObject* a = GameObject::Create("A");
    a->SetTag("Player");
    GameObject* b = GameObject::Create("B");
    b->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 2u);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
    // A mask has one bit per layer: Default is layer 0 and gives 1, Water is layer 4 and gives 1
    // << 4 = 16.
    EXPECT_EQ(Layers::GetMask({"Default", "Water"}), 1 | 16);
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
}

TEST_F(HierarchyTest, ObjectsOutsideDontDestroyOnLoadGoWithTheirScene)
{
    GameObject* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(*kept);
    // References instead of raw pointers, since one of the two objects is gone after the load and
    // must not be touched.
    Ref<GameObject> keptRef(kept);
    Ref<GameObject> lost(GameObject::Create("Lost"));
    ASSERT_TRUE(SceneManager::LoadSceneNow("Simple").IsValid());
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(lost);
}

// Lookups by type answer in scene and hierarchy order while objects come, go, move and change activation.
TEST_F(HierarchyTest, LookupsByTypeFollowTheWorld)
{
    struct SecondMarked : Component, IMarker {};
    auto names = [] {
        std::string out;
        // Asks for inactive ones too, so the order of the whole world can be read even after C is
        // switched off.
        for (IMarker* m : FindObjectsOfType<IMarker>(true))
            out += dynamic_cast<Component*>(m)->gameObject().Name() + " ";
        return out;
    };
    // Created first but expected last: objects kept across loads are listed after those of the
    // active scene.
    GameObject* kept = GameObject::Create("Kept");
    kept->AddComponent<Marked>();
    GameObject::DontDestroyOnLoad(*kept);
    std::vector<GameObject*> roots;
    for (const char* name : {"A", "B", "C"}) {
        roots.push_back(GameObject::Create(name));
        roots.back()->AddComponent<Marked>();
    }
    GameObject* child = GameObject::Create("B1");
    child->AddComponent<SecondMarked>();
    child->transform().SetParent(&roots[1]->transform());
    // B1 was created after C, yet comes before it because a parent's children are listed ahead of
    // the parent's next sibling.
    EXPECT_EQ(names(), "A B B1 C Kept ");
    EXPECT_EQ(FindObjectOfType<Marked>()->gameObject().Name(), "A");

    Object::DestroyImmediate(roots[0]);
    roots[2]->transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "C B B1 Kept ");
    // C now stands first but is inactive, so the plain lookup moves on to B while the one that
    // includes inactive objects still gives C.
    roots[2]->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Marked>()->gameObject().Name(), "B");
    EXPECT_EQ(FindObjectOfType<Marked>(true)->gameObject().Name(), "C");
    // Takes only the component. The object B remains and still holds B1, whose marker is now the
    // first active one.
    Object::DestroyImmediate(roots[1]->GetComponent<Marked>());
    EXPECT_EQ(FindObjectOfType<IMarker>(), static_cast<IMarker*>(child->GetComponent<SecondMarked>()));
    EXPECT_EQ(names(), "C B1 Kept ");
    // Detached and moved to the front, B1 comes before C. B is still a root but carries no marker,
    // so it is not listed.
    child->transform().SetParent(nullptr);
    child->transform().SetAsFirstSibling();
    EXPECT_EQ(names(), "B1 C Kept ");
    EXPECT_EQ(FindObjectsOfType<Other>().size(), 0u);
}

// Transforms are kept apart from the other types' lookups: the active ones are still those of active objects,
// in hierarchy order, also while a tree goes inactive.
TEST_F(HierarchyTest, TransformLookupsFollowTheirObjectsActivity)
{
    struct Asks : Component {
        // Runs in the middle of the deactivation, which makes it possible to see what a lookup
        // answers before SetActive returns.
        void OnDisable() override { seen = FindObjectsOfType<Transform>().size(); }
        std::size_t seen = 0;
    };
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    GameObject* other = GameObject::Create("Other");
    const auto names = [](bool includeInactive) {
        std::string out;
        for (Transform* t : FindObjectsOfType<Transform>(includeInactive))
            out += t->gameObject().Name() + " ";
        return out;
    };
    EXPECT_EQ(names(false), "Root Child Other ");
    auto* asks = child->AddComponent<Asks>();
    root->SetActive(false);
    EXPECT_EQ(asks->seen, 1u); // Root and Child left the moment Root went inactive
    EXPECT_EQ(names(false), "Other ");
    EXPECT_EQ(names(true), "Root Child Other ");
    EXPECT_EQ(FindObjectOfType<Transform>(), &other->transform());
    root->SetActive(true);
    EXPECT_EQ(FindObjectOfType<Transform>(), &root->transform());
}

// Listeners hear moves and layer changes in the order they were added, however they come and go.
TEST_F(HierarchyTest, TransformListenersHearInTheOrderAdded)
{
    std::string heard;
    // Writes a lower-case letter for a move and the matching capital for a layer change: 'b' - 'a'
    // + 'A' is 'B'. All listeners share one string, so it shows the order among them.
    struct Named : TransformListener {
        Named(std::string& heard, char name) : heard(heard), name(name) {}
        void OnTransformChanged() override { heard += name; }
        void OnLayerChanged() override { heard += static_cast<char>(name - 'a' + 'A'); }
        std::string& heard;
        char name;
    };
    Named a(heard, 'a'), b(heard, 'b'), c(heard, 'c');
    GameObject* object = GameObject::Create("Heard");
    Transform& t = object->transform();
    const auto move = [&] {
        heard.clear();
        t.Position(); // a listener hears one change between two reads of the pose
        t.SetPosition(t.Position() + Vector3{1, 0, 0});
        return heard;
    };
    t.AddListener(a);
    t.AddListener(b);
    t.AddListener(c);
    EXPECT_EQ(move(), "abc");
    t.RemoveListener(a);
    EXPECT_EQ(move(), "bc");
    // A listener that returns joins at the end, not at its old place: b, c, a.
    t.AddListener(a);
    EXPECT_EQ(move(), "bca");
    t.RemoveListener(c);
    t.RemoveListener(c); // not there any more: nothing changes
    EXPECT_EQ(move(), "ba");
    heard.clear();
    object->SetLayer(4);
    EXPECT_EQ(heard, "BA");
    t.RemoveListener(b);
    t.RemoveListener(a);
    EXPECT_EQ(move(), "");
}

// A tree moved under an object of another scene goes to that scene at every depth, and back again.
TEST_F(HierarchyTest, ATreeMovesToItsNewParentsScene)
{
    GameObject* kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(*kept);
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    GameObject* grandchild = GameObject::Create("Grandchild");
    child->transform().SetParent(&root->transform());
    grandchild->transform().SetParent(&child->transform());
    GameObject* stays = GameObject::Create("Stays");
    // Noted while Root is still in its first scene, as the move below changes what Root would
    // answer.
    const int sceneHandle = root->GetScene().Handle();
    root->transform().SetParent(&kept->transform());
    EXPECT_EQ(grandchild->GetScene().Handle(), kept->GetScene().Handle());
    // Takes Child and Grandchild out of the kept tree. Grandchild is never moved directly, so its
    // scene shows that the change goes all the way down.
    child->transform().SetParent(&stays->transform());
    EXPECT_EQ(grandchild->GetScene().Handle(), sceneHandle);
    // Back under the kept tree before the load, so Grandchild survives it while Stays goes with
    // its scene.
    child->transform().SetParent(&root->transform());
    Ref<GameObject> keptGrandchild(grandchild);
    Ref<GameObject> lost(stays);
    ASSERT_TRUE(SceneManager::LoadSceneNow("Simple").IsValid());
    EXPECT_TRUE(keptGrandchild);
    EXPECT_FALSE(lost);
}

// A type asked for while none of it exists is found once one appears, also after all of it was destroyed.
TEST_F(HierarchyTest, LookupsFindTypesThatAppearLater)
{
    struct Newcomer : Component, IMarker {};
    // Destroys just the component. The type has then existed and died out before the first lookup
    // asks for it.
    Object::DestroyImmediate(GameObject::Create("Gone")->AddComponent<Newcomer>());
    EXPECT_EQ(FindObjectOfType<IMarker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Newcomer>(), nullptr);
    auto* later = GameObject::Create("Later")->AddComponent<Newcomer>();
    EXPECT_EQ(FindObjectOfType<IMarker>(), static_cast<IMarker*>(later));
    EXPECT_EQ(FindObjectOfType<Newcomer>(), later);
}

// A type first asked for its active components after its objects came and went is answered as one asked all
// along, and from then on follows every change of activity.
TEST_F(HierarchyTest, LookupsOfActiveOnesAskedLateFollowTheWorld)
{
    struct Late : Component {};
    const auto names = [](bool includeInactive) {
        std::string out;
        for (Late* late : FindObjectsOfType<Late>(includeInactive))
            out += late->gameObject().Name() + " ";
        return out;
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    c->transform().SetParent(&b->transform());
    for (GameObject* object : {a, b, c})
        object->AddComponent<Late>();
    // Also makes C inactive, since C is B's child. A goes off and on again next, and all of this
    // happens before the first question about active components.
    b->SetActive(false);
    a->SetActive(false);
    a->SetActive(true);
    EXPECT_EQ(names(true), "A B C ");
    EXPECT_EQ(names(false), "A ");
    // Brings C back too, because its own flag was never cleared.
    b->SetActive(true);
    EXPECT_EQ(names(false), "A B C ");
    c->SetActive(false);
    // A second component on A is listed right after its first, ahead of B, although it was added
    // last.
    a->AddComponent<Late>();
    EXPECT_EQ(names(false), "A A B ");
    // Destroys C along with its parent, which leaves the two components on A.
    Object::DestroyImmediate(b);
    EXPECT_EQ(names(false), "A A ");
    // Of A's two components, the lookup by type and the one on the object agree on the one added
    // first.
    EXPECT_EQ(FindObjectOfType<Late>(), a->GetComponent<Late>());
}

// A component is found by its own class, a base or an interface, whichever kinds share the object and in
// whichever order the lookups come; the interface is the component's own part of it.
TEST_F(HierarchyTest, ComponentsAreFoundByTheirClassABaseOrAnInterface)
{
    struct Base : Component {};
    struct Derived : Base, IMarker {};
    GameObject* mixed = GameObject::Create("Mixed");
    Other* other = mixed->AddComponent<Other>();
    Derived* derived = mixed->AddComponent<Derived>();
    Base* base = mixed->AddComponent<Base>();
    Marked* marked = mixed->AddComponent<Marked>();
    EXPECT_EQ(mixed->GetComponent<IMarker>(), static_cast<IMarker*>(derived));
    // Derived was added before the plain Base and counts as a Base, so the single lookup returns
    // it and the list begins with it.
    EXPECT_EQ(mixed->GetComponent<Base>(), derived);
    EXPECT_EQ(mixed->GetComponent<Derived>(), derived);
    EXPECT_EQ(mixed->GetComponent<Marked>(), marked);
    EXPECT_EQ(mixed->GetComponent<Other>(), other);
    EXPECT_EQ(mixed->GetComponents<Base>(), (std::vector<Base*>{derived, base}));
    EXPECT_EQ(mixed->GetComponents<IMarker>(), (std::vector<IMarker*>{derived, marked}));
    GameObject* plain = GameObject::Create("Plain");
    Base* onlyBase = plain->AddComponent<Base>();
    // Being a base is not enough: a plain Base answers neither to Derived nor to the interface
    // that only Derived adds.
    EXPECT_EQ(plain->GetComponent<Derived>(), nullptr);
    EXPECT_EQ(plain->GetComponent<IMarker>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Base>(), onlyBase);
    // Every component is a Component, so this gives the first one on the object: its transform,
    // there before anything was added.
    EXPECT_EQ(plain->GetComponent<Component>(), &plain->transform());
}

TEST_F(HierarchyTest, ActivatingATreeReachesEveryLevelWhileOnEnableMovesObjects)
{
    // Each level's OnEnable moves its first child to the root: the activation still reaches the children
    // that were there when it began, at every depth, and the moved child stays active on its own.
    struct Mover : Component {
        void OnEnable() override
        {
            if (transform().ChildCount() > 0)
                transform().GetChild(0)->SetParent(nullptr);
        }
    };
    GameObject* root = GameObject::Create("Root");
    // Inactive while the tree is built, so no OnEnable runs and moves children before the whole
    // tree stands.
    root->SetActive(false);
    std::vector<GameObject*> all{root};
    // Fills the tree level by level: all[i] gets the children all[2i + 1] and all[2i + 2]. It
    // stops at 15 objects, which are four full levels of 1, 2, 4 and 8.
    for (std::size_t i = 0; all.size() < 15; ++i)
        for (int k = 0; k < 2; ++k) {
            GameObject* child = GameObject::Create("Child");
            child->transform().SetParent(&all[i]->transform());
            all.push_back(child);
        }
    for (GameObject* object : all)
        object->AddComponent<Mover>();
    root->SetActive(true);
    for (GameObject* object : all)
        EXPECT_TRUE(object->ActiveInHierarchy());
    root->SetActive(false);
    // all[2] was Root's second child, so the first activation left it in place and it still
    // follows Root.
    EXPECT_FALSE(all[2]->ActiveInHierarchy());
    EXPECT_TRUE(all[1]->ActiveInHierarchy()); // moved to the root by the first activation
}

// An OnDisable that destroys a later sibling at once: the deactivation passes the destroyed one by and still
// reaches the siblings after it.
TEST_F(HierarchyTest, DeactivatingATreeSkipsAChildDestroyedOnTheWay)
{
    struct DestroysNext : Component {
        // Called while Root's children are being deactivated, so the list being walked loses an
        // entry ahead of the current one.
        void OnDisable() override { Object::DestroyImmediate(next); }
        GameObject* next = nullptr;
    };
    struct Seen : Component {
        void OnDisable() override { ++disabled; }
        int disabled = 0;
    };
    GameObject* root = GameObject::Create("Root");
    GameObject* children[3];
    for (GameObject*& child : children) {
        child = GameObject::Create("Child");
        child->transform().SetParent(&root->transform());
    }
    // The first child destroys the second before the walk gets there; the third is the one that
    // must still be reached.
    children[0]->AddComponent<DestroysNext>()->next = children[1];
    Ref<GameObject> destroyed(children[1]);
    auto* last = children[2]->AddComponent<Seen>();
    root->SetActive(false);
    EXPECT_FALSE(destroyed);
    // Exactly one call: the third child is neither passed over when the list shrinks nor visited
    // twice.
    EXPECT_EQ(last->disabled, 1);
    EXPECT_FALSE(children[2]->ActiveInHierarchy());
    EXPECT_EQ(root->transform().ChildCount(), 2);
}

// Roots come and go in any order (a fight's effects and bodies) and new ones join between: the scene lists the
// live ones in the order they came, and each knows its place, however the list closes its holes.
TEST_F(HierarchyTest, RootsComingAndGoingKeepTheirOrder)
{
    // The scene may already hold roots. They stay at the front of the expected list, and `before`
    // keeps the rounds from removing them.
    std::vector<GameObject*> expected = SceneManager::GetActiveScene().GetRootGameObjects();
    const std::size_t before = expected.size();
    // Keeps counting across rounds, so each root has its own name in a failure message.
    int made = 0;
    const auto add = [&](int count) {
        for (int i = 0; i < count; ++i)
            expected.push_back(GameObject::Create("R" + std::to_string(made++)));
    };
    // Every `stride`-th of the roots made here from `from` leaves.
    const auto remove = [&](std::size_t from, std::size_t stride) {
        std::vector<GameObject*> kept(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(before));
        for (std::size_t i = before; i < expected.size(); ++i) {
            // The first test also guards the subtraction: the indices are unsigned, and i - from
            // would wrap around for a smaller i.
            if (i >= from && (i - from) % stride == 0)
                Object::DestroyImmediate(expected[i]);
            else
                kept.push_back(expected[i]);
        }
        expected = kept;
    };
    // Checks the order from both sides: the scene's list, and the index each root reports for
    // itself.
    const auto expectOrder = [&] {
        EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects(), expected);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(expected[i]->transform().GetSiblingIndex(), static_cast<int>(i)) << expected[i]->Name();
    };
    struct Round {
        int added;
        std::size_t from, stride; // relative to the first root made here
    };
    // Removes at the front, in the middle and near the end, with new roots added between. The
    // first round makes 16 and drops 1, 4, 7, 10 and 13, leaving 11; the second adds 5 and drops
    // 0, 4, 8 and 12, leaving 12.
    for (const Round& round : {Round{16, 1, 3}, Round{5, 0, 4}, Round{9, 2, 2}, Round{30, 3, 5}, Round{1, 0, 7}}) {
        add(round.added);
        expectOrder();
        remove(before + round.from, round.stride);
        expectOrder();
    }
    add(3);
    expected.back()->transform().SetAsFirstSibling();
    // Makes the same move in the expected list: the last entry goes to the front, ahead of any
    // earlier roots too, and the others shift back by one.
    std::rotate(expected.begin(), expected.end() - 1, expected.end());
    expectOrder();
}
