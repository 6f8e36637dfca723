/*
 * Checks the Animator's parameter store and its initialised state without advancing any animation.
 * Parameters work here with no controller set, while being initialised takes both a controller and
 * an active object.
 */
#include "engine/animation/Animator.h"

#include "support/EngineTest.h"

using namespace engine;

namespace {

class AnimatorTest : public EngineTest {};

TEST_F(AnimatorTest, ParametersReadBackByNameAndByHash)
{
    auto* animator = GameObject::Create("Panel")->AddComponent<Animator>();
    // The hash overloads for literals and std::string must agree, as names and hashes are mixed
    // freely below; case counts.
    const int open = Animator::StringToHash("Open");
    EXPECT_EQ(open, Animator::StringToHash(std::string("Open")));
    EXPECT_NE(open, Animator::StringToHash("open"));

    EXPECT_FALSE(animator->GetBool(open)); // never written
    animator->SetBool("Open", true);
    EXPECT_TRUE(animator->GetBool(open));
    animator->SetFloat(Animator::StringToHash("Speed"), 2.5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    animator->SetInteger("State", 3);
    EXPECT_EQ(animator->GetInteger("State"), 3);
    // The stored 3 is not converted to a float.
    EXPECT_EQ(animator->GetFloat("State"), 0.0f); // another kind reads as unset

    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->IsTriggerSet("Hit"));
    // A trigger can also be read as a bool, and reading it does not consume it.
    EXPECT_TRUE(animator->GetBool("Hit"));
    animator->ResetTrigger("Hit");
    EXPECT_FALSE(animator->IsTriggerSet("Hit"));
}

TEST_F(AnimatorTest, InitialisedOnlyWithAControllerOnAnActiveObject)
{
    GameObject* object = GameObject::Create("Panel");
    auto* animator = object->AddComponent<Animator>();
    EXPECT_FALSE(animator->HasController());
    EXPECT_FALSE(animator->IsInitialized());
    animator->SetController("Panel");
    EXPECT_TRUE(animator->IsInitialized());
    // The state follows the object: deactivating it undoes the initialisation although the
    // controller stays set.
    object->SetActive(false);
    EXPECT_FALSE(animator->IsInitialized());

    GameObject* asleep = GameObject::Create("Asleep");
    asleep->SetActive(false);
    // Setting a controller on an object that is already inactive does not initialise the animator.
    auto* never = asleep->AddComponent<Animator>();
    never->SetController("Panel");
    EXPECT_FALSE(never->IsInitialized());
}

} // namespace
