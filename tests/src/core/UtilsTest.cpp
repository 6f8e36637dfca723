/*
 * Checks that copying transforms from one tree to another pairs up the right children. Tree and
 * Child build small named hierarchies, Place gives the source nodes distinct local values, and
 * ExpectPlacedLike compares a pair after the copy. A child is matched first with the one at the
 * same index if the names agree, and otherwise by name.
 */
#include "support/EngineTest.h"

#include "src/core/Utils.h"

#include <initializer_list>
#include <string>

using namespace engine;
using Game::GlobalComponent::Utils;

namespace {
class UtilsTest : public EngineTest {
protected:
    static Transform& Child(Transform& parent, const std::string& name)
    {
        GameObject* child = GameObject::Create(name);
        child->transform().SetParent(&parent, false);
        return child->transform();
    }
    // The order of the names becomes the child index, which the pairing depends on.
    static Transform& Tree(const std::string& root, std::initializer_list<const char*> children)
    {
        Transform& t = GameObject::Create(root)->transform();
        for (const char* name : children)
            Child(t, name);
        return t;
    }
    static void Place(Transform& t, const Vector3& position, const Vector3& euler, const Vector3& scale)
    {
        t.SetLocalPosition(position);
        t.SetLocalEulerAngles(euler);
        t.SetLocalScale(scale);
    }
    static void ExpectPlacedLike(const Transform& actual, const Transform& expected)
    {
        // Adds the object's name to a failure, since several pairs go through the same checks.
        SCOPED_TRACE(actual.gameObject().Name());
        EXPECT_EQ(actual.LocalPosition(), expected.LocalPosition());
        EXPECT_EQ(actual.LocalRotation(), expected.LocalRotation());
        EXPECT_EQ(actual.LocalScale(), expected.LocalScale());
    }
};
} // namespace

TEST_F(UtilsTest, CopyTransformsPairsChildrenByIndexThenByName)
{
    Transform& ethalon = Tree("Ethalon", {"Arm", "Leg", "Wing"});
    Place(ethalon, {1, 2, 3}, {0, 90, 0}, {2, 2, 2});
    Place(*ethalon.GetChild(0), {0.5f, 1, 0}, {10, 0, 0}, {1, 1, 1});
    Place(*ethalon.GetChild(1), {0, -1, 0}, {0, 0, 30}, {1, 3, 1});
    // A grandchild, to show that the copy goes on below the first level.
    Place(Child(*ethalon.GetChild(0), "Hand"), {0, 0.25f, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f});

    // Same names in another order, an extra child, and no "Wing".
    Transform& subject = Tree("Subject", {"Leg", "Tail", "Arm"});
    // Arm is the third child here but the first in the source, so Hand is reached only after its
    // parent has been matched by name.
    Transform& hand = Child(*subject.GetChild(2), "Hand");
    Transform& tail = *subject.GetChild(1);
    // Tail has no partner in the source, so these values must still be there after the copy.
    Place(tail, {7, 7, 7}, {0, 0, 0}, {1, 1, 1});

    Utils::CopyTransforms(ethalon, subject);

    ExpectPlacedLike(subject, ethalon);
    ExpectPlacedLike(*subject.GetChild(2), *ethalon.GetChild(0)); // Arm, found by name
    ExpectPlacedLike(*subject.GetChild(0), *ethalon.GetChild(1)); // Leg, found by name
    ExpectPlacedLike(hand, *ethalon.GetChild(0)->GetChild(0));    // Arm/Hand, same index and name
    EXPECT_EQ(tail.LocalPosition(), Vector3(7, 7, 7));
}

TEST_F(UtilsTest, CopyTransformsPrefersTheChildAtTheSameIndexWhenNamesRepeat)
{
    // By name alone, both subject wheels would match the first source wheel and end at x = -1.
    // Trying the same index first keeps left and right apart.
    Transform& ethalon = Tree("Ethalon", {"Wheel", "Wheel"});
    Place(*ethalon.GetChild(0), {-1, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Place(*ethalon.GetChild(1), {1, 0, 0}, {0, 0, 0}, {1, 1, 1});
    Transform& subject = Tree("Subject", {"Wheel", "Wheel"});

    Utils::CopyTransforms(ethalon, subject);

    EXPECT_EQ(subject.GetChild(0)->LocalPosition(), Vector3(-1, 0, 0));
    EXPECT_EQ(subject.GetChild(1)->LocalPosition(), Vector3(1, 0, 0));
}
