#include "support/EngineTest.h"

#include "src/combat/WeakSet.h"

#include <algorithm>

using engine::Component;
using engine::GameObject;
using Game::Combat::WeakSet;

namespace {
struct Member : Component {};

class WeakSetTest : public EngineTest {
protected:
    Member* Make(const char* name) { return GameObject::Create(name)->AddComponent<Member>(); }
    std::vector<Member*> Walk()
    {
        std::vector<Member*> out;
        set.Snapshot(out);
        std::sort(out.begin(), out.end());
        return out;
    }
    WeakSet<Member> set;
};
} // namespace

// Members leave and others take their places (the set reuses what the leavers held): each answer is about
// the member asked, whichever went before.
TEST_F(WeakSetTest, MembersComingAndGoingAreEachTheirOwn)
{
    Member* a = Make("A");
    Member* b = Make("B");
    Member* c = Make("C");
    EXPECT_TRUE(set.Add(a));
    EXPECT_FALSE(set.Add(a));
    EXPECT_TRUE(set.Add(b));
    set.Remove(a);
    set.Remove(c); // not a member: nothing happens
    EXPECT_FALSE(set.Contains(a));
    EXPECT_TRUE(set.Add(c));
    EXPECT_TRUE(set.Contains(c));
    EXPECT_TRUE(set.Contains(b));
    EXPECT_FALSE(set.Contains(a));
    std::vector<Member*> both{b, c};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(Walk(), both);

    // A destroyed member reads as absent and leaves at the next walk; its place serves the next member.
    engine::Object::DestroyImmediate(&b->gameObject());
    EXPECT_EQ(Walk(), std::vector<Member*>{c});
    EXPECT_TRUE(set.Add(a));
    std::vector<Member*> again{a, c};
    std::sort(again.begin(), again.end());
    EXPECT_EQ(Walk(), again);
}

// Room made ahead serves the members added later and never shows as a member itself.
TEST_F(WeakSetTest, RoomMadeAheadHoldsNoMember)
{
    set.MakeRoom(4);
    set.MakeRoom(2); // less than made already: nothing
    EXPECT_TRUE(Walk().empty());
    EXPECT_FALSE(set.Contains(nullptr));
    Member* a = Make("A");
    Member* b = Make("B");
    EXPECT_TRUE(set.Add(a));
    EXPECT_TRUE(set.Add(b));
    set.Remove(a);
    std::vector<Member*> expected{b};
    EXPECT_EQ(Walk(), expected);
    EXPECT_FALSE(set.Contains(a));
}

// A member destroyed with no walk since (a scene's entities when it unloads) gives its node to the next one:
// the set does not grow while members come and go as a scene ends and the next begins.
TEST_F(WeakSetTest, AMemberDestroyedUnwalkedGivesItsNodeToTheNext)
{
    set.MakeRoom(2);
    Member* a = Make("A");
    Member* b = Make("B");
    EXPECT_TRUE(set.Add(a));
    EXPECT_TRUE(set.Add(b));
    engine::Object::DestroyImmediate(&b->gameObject());
    Member* c = Make("C");
    EXPECT_TRUE(set.Add(c));
    EXPECT_EQ(set.Nodes(), 2u);
    std::vector<Member*> expected{a, c};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Walk(), expected);
}
