/*
 * Follows props from standing still to being loose physics bodies or broken models, and back to
 * their places. Collisions are built by hand and passed straight to OnCollisionEnter, which makes
 * impulses and speeds exact; frames are run only where stepping or elapsed time matters. Switching
 * an object off and on is the reset: it removes the body, restores the place and, for complex
 * props, the health.
 */
#include "tests/src/props/PropTestWorld.h"

#include "engine/physics/Collision.h"
#include "src/props/PhysModelPseudoDynamicObject.h"

#include <stdexcept>

using namespace engine;
using Game::Character::DamageType;
using Game::GlobalComponent::ComplexPseudoDynamicObject;
using Game::GlobalComponent::PhysModelPseudoDynamicObject;
using Game::GlobalComponent::PseudoDynamicObject;
using Game::GlobalComponent::PseudoDynamicObjectSupport;

namespace {

class PseudoDynamicObjectTest : public prop_testing::PropTestWorld {
protected:
    // What the prop hears when `body` strikes it: an impulse of `impulse` along x, the body coming at 12 along x.
    static Collision Strike(Rigidbody& body, float impulse, const Vector3& normal = {1, 0, 0})
    {
        // Impulse and relative velocity are set independently, so a test can vary the impulse
        // while the closing speed stays 12. The default normal points along the motion; an
        // opposite one describes bodies moving apart.
        Collision c;
        c.collider = body.GetComponent<Collider>();
        c.rigidbody = &body;
        c.relativeVelocity = {12, 0, 0};
        c.impulse = {impulse, 0, 0};
        c.contacts.push_back({{0.5f, 0.5f, 0}, normal});
        return c;
    }
};

TEST_F(PseudoDynamicObjectTest, AnImpactBelowTheStayImpulseLeavesThePropStandingAndOneAtItMakesItABody)
{
    struct Case {
        float impulse;
        bool dynamic;
    };
    // The limit of 9000 belongs to the loose side: 8999 leaves the prop standing and 9000 frees
    // it.
    for (const Case c : {Case{8999.0f, false}, Case{9000.0f, true}}) {
        SCOPED_TRACE(c.impulse);
        PseudoDynamicObject* prop = Prop("Lamp", {0, 0, 0});
        Rigidbody* car = Body("Car", {-3, 0, 0});
        car->SetVelocity({2, 0, 0}); // what the contact left it with
        prop->OnCollisionEnter(Strike(*car, c.impulse));
        EXPECT_EQ(prop->AlreadyDynamic(), c.dynamic);
        // The body is used just below, so a missing one has to end the test here.
        ASSERT_EQ(prop->OwnRigidbody() != nullptr, c.dynamic);
        if (c.dynamic) {
            EXPECT_FLOAT_EQ(prop->OwnRigidbody()->Mass(), 190.0f);
            // The car gets back the speed of the strike. Returning only the impulse would give 2 +
            // 9000 / 1000 = 11.
            EXPECT_NEAR(car->Velocity().x, 12.0f, 1e-4f); // the car drives on through the lamp
        } else {
            EXPECT_NEAR(car->Velocity().x, 2.0f, 1e-4f);
        }
        // Both objects go at once, so the next case starts in the same place without touching
        // them.
        Object::DestroyImmediate(&prop->gameObject());
        Object::DestroyImmediate(&car->gameObject());
    }
}

TEST_F(PseudoDynamicObjectTest, AStaticContactOrAPropAlreadyLooseChangesNothing)
{
    PseudoDynamicObject* prop = Prop("Bench", {0, 0, 0});
    Collision still = Strike(*Body("Wall", {-3, 0, 0}), 20000.0f);
    // Without a rigidbody the contact counts as static, and even 20000, more than twice the limit,
    // is ignored.
    still.rigidbody = nullptr;
    prop->OnCollisionEnter(still);
    EXPECT_FALSE(prop->AlreadyDynamic());

    // Zero vectors are enough to make the prop loose; they only add no motion.
    prop->ReplaceOnDynamic(Vector3::Zero(), Vector3::Zero());
    Rigidbody* car = Body("Car", {-3, 0, 0});
    prop->OnCollisionEnter(Strike(*car, 20000.0f));
    // A handled impact would have set the car to 12, so the 0 shows that a loose prop leaves the
    // other body alone.
    EXPECT_NEAR(car->Velocity().x, 0.0f, 1e-4f);
}

TEST_F(PseudoDynamicObjectTest, AKnockedPropStashedWithItsSectorStandsStaticInItsPlaceWhenShownAgain)
{
    GameObject* sector = GameObject::Create("Sector");
    PseudoDynamicObject* prop = Prop("Bin", {4, 0, 2}, sector);
    prop->ReplaceOnDynamic({0, 0, 1900}, {0, 50, 0}); // 10 units per second along z for its 190
    EXPECT_NEAR(prop->OwnRigidbody()->Velocity().z, 10.0f, 1e-3f);
    Frames(10);
    EXPECT_GT(prop->transform().Position().z, 3.0f);

    // The prop is hidden through its parent and its own active flag is untouched, so the reset has
    // to react to the whole hierarchy.
    sector->SetActive(false);
    Frames(1);
    // No frame runs between this and the checks, so the prop must be static and in place as soon
    // as it is shown.
    sector->SetActive(true);
    EXPECT_FALSE(prop->AlreadyDynamic());
    EXPECT_EQ(prop->GetComponent<Rigidbody>(), nullptr);
    EXPECT_EQ(prop->transform().Position(), Vector3(4, 0, 2));
    EXPECT_EQ(prop->transform().Rotation(), Quaternion::Identity());
    Frames(10);
    EXPECT_EQ(prop->transform().Position(), Vector3(4, 0, 2)); // no body: it stays put
}

TEST_F(PseudoDynamicObjectTest, AFlyingPropIsSlowedToTheMaximumSpeedAtTheNextStep)
{
    PseudoDynamicObject* prop = Prop("Lamp", {0, 0, 0});
    prop->ReplaceOnDynamic(Vector3::Zero(), Vector3::Zero());
    Rigidbody* body = prop->OwnRigidbody();
    // Without gravity the speed after the step is set by the limit alone.
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 100});
    // Becoming loose puts the prop on the dynamic list, whose entries are held to the maximum
    // speed.
    EXPECT_EQ(config->DynamicList().size(), 1u);
    Frames(1);
    EXPECT_NEAR(body->Velocity().Magnitude(), 75.0f, 1e-2f);
    EXPECT_GT(body->Velocity().z, 0.0f);
}

TEST_F(PseudoDynamicObjectTest, TheConfigurationListsEnabledPropsOnceAndForgetsThemWhenSwitchedOff)
{
    PseudoDynamicObject* a = Prop("A", {0, 0, 0});
    PseudoDynamicObject* b = Prop("B", {5, 0, 0});
    PseudoDynamicObject* c = Prop("C", {10, 0, 0});
    // Enabling the prop has already listed it, so a second entry would make the size 4.
    config->Add(*a);
    EXPECT_EQ(config->UpdateList().size(), 3u);
    // A loose prop is on both lists: it stays among the updated ones and joins the dynamic ones.
    c->ReplaceOnDynamic(Vector3::Zero(), Vector3::Zero());
    a->gameObject().SetActive(false);
    config->Remove(*a); // not listed any more: ignored
    ASSERT_EQ(config->UpdateList().size(), 2u);
    // The last entry fills the gap: A, B, C without A becomes C, B. An index into the list is
    // therefore not valid across a removal, and code that removes while walking forward could skip
    // an entry.
    EXPECT_EQ(config->UpdateList()[0], c);
    EXPECT_EQ(config->UpdateList()[1], b);
    // Switching off a loose prop has to take it off both lists.
    c->gameObject().SetActive(false);
    EXPECT_TRUE(config->DynamicList().empty());
    b->gameObject().SetActive(false);
    EXPECT_TRUE(config->UpdateList().empty());
}

TEST_F(PseudoDynamicObjectTest, ASupportColliderHandsItsImpactsToTheMainPropUntilThatIsLoose)
{
    PseudoDynamicObject* prop = Prop("Sign", {0, 0, 0});
    GameObject* post = GameObject::Create("Post");
    auto* support = post->AddComponent<PseudoDynamicObjectSupport>();
    support->_mainPDO = prop;
    Rigidbody* car = Body("Car", {-3, 0, 0});
    // The support has no state of its own to change; 9500 is above the limit, so the main prop
    // comes loose.
    support->OnCollisionEnter(Strike(*car, 9500.0f));
    EXPECT_TRUE(prop->AlreadyDynamic());

    auto* orphan = GameObject::Create("Orphan")->AddComponent<PseudoDynamicObjectSupport>();
    // A support without a main prop throws, so the link has to be set before the first contact.
    EXPECT_THROW(orphan->OnCollisionEnter(Strike(*car, 9500.0f)), std::logic_error);
}

TEST_F(PseudoDynamicObjectTest, AnImpactHurtsAComplexPropByItsClosingSpeedAndNeverHealsIt)
{
    ComplexPseudoDynamicObject* prop = ComplexProp("Kiosk", {0, 0, 0});
    Rigidbody* car = Body("Car", {-3, 0, 0});
    // An impulse of 100 is far below the limit and frees nothing, but the closing speed of 12 is
    // taken as damage: 100 - 12 = 88.
    prop->OnCollisionEnter(Strike(*car, 100.0f)); // closing at 12 along the normal
    EXPECT_FLOAT_EQ(prop->HitEntity->Health.Current, 88.0f);
    EXPECT_EQ(prop->HitEntity->LastDamageType, DamageType::Collision);
    EXPECT_EQ(prop->HitEntity->LastHitVector, Vector3(1, 0, 0));
    // The velocity (12, 0, 0) against the normal (-2, 0, 0) gives -24. Used as damage it would
    // raise the health to 112, so negative values must be dropped.
    prop->OnCollisionEnter(Strike(*car, 100.0f, {-2, 0, 0})); // moving apart along the normal
    EXPECT_FLOAT_EQ(prop->HitEntity->Health.Current, 88.0f);
    EXPECT_FALSE(prop->AlreadyDynamic());
}

TEST_F(PseudoDynamicObjectTest, AComplexPropWithoutABrokenModelBecomesAPlainBodyWhenItDies)
{
    ComplexPseudoDynamicObject* prop = ComplexProp("Kiosk", {0, 0, 0});
    // The flag follows from having a broken model; without one the prop stays visible at its death
    // and only comes loose.
    EXPECT_FALSE(prop->_isDestroyable);
    prop->HitEntity->OnHit(DamageType::Bullet, nullptr, 150.0f, Vector3::Zero(), Vector3::Zero(), 0.0f);
    EXPECT_TRUE(prop->IsDead());
    EXPECT_TRUE(prop->AlreadyDynamic());
    EXPECT_TRUE(prop->gameObject().ActiveSelf());
}

TEST_F(PseudoDynamicObjectTest, AComplexPropBreaksIntoItsModelAtEveryDeathAfterBeingShownAgain)
{
    GameObject* broken = Resources::LoadPrototype("Prefabs/BrokenCrate");
    ComplexPseudoDynamicObject* prop = ComplexProp("Crate", {3, 0, 1}, broken);
    EXPECT_TRUE(prop->_isDestroyable);
    // The second pass shows that both the crate and the pooled model return to their starting
    // state after the first.
    for (int death = 0; death < 2; ++death) {
        SCOPED_TRACE(death);
        prop->HitEntity->OnHit(DamageType::Explosion, nullptr, 150.0f, Vector3::Zero(), {0, 0, 1}, 0.0f);
        EXPECT_FALSE(prop->gameObject().ActiveSelf());
        // The flag is dropped with the break, so the same life cannot produce a second model.
        EXPECT_FALSE(prop->_isDestroyable);
        PhysModelPseudoDynamicObject* model = nullptr;
        // Exactly one model may be in use. A model left over from the first pass would go
        // unnoticed here, which is why the count of 0 is checked below.
        ASSERT_EQ(pool->GetItemInUse<PhysModelPseudoDynamicObject>(std::span(&model, 1)), 1);
        EXPECT_EQ(model->transform().Position(), Vector3(3, 0, 1));
        Frames(5);
        // 1000 per unit of the hit vector, as a force over the step, on parts of 10
        EXPECT_GT(model->_pdoParts[0]->Velocity().z, 1.0f);
        Frames(250); // past its 5 s
        EXPECT_EQ(pool->GetConfig("BrokenCrate")->ItemsInUse(), 0);
        // The pooled model is still readable after its return. Its parts must be back in place and
        // at rest, or the next break would start with scattered, moving pieces.
        EXPECT_EQ(model->_pdoParts[0]->transform().LocalPosition(), Vector3(-0.3f, 0.5f, 0));
        EXPECT_EQ(model->_pdoParts[0]->Velocity(), Vector3::Zero());
        // Showing the crate again revives it with full health and makes it destroyable, which the
        // next pass needs.
        prop->gameObject().SetActive(true); // its sector is shown again
        EXPECT_FALSE(prop->IsDead());
        EXPECT_FLOAT_EQ(prop->HitEntity->Health.Current, 100.0f);
        EXPECT_TRUE(prop->_isDestroyable);
    }
}

} // namespace
