/*
 * Copies a pose from one transform tree to another by recursion, parent before children, and
 * leaves extra children of the subject untouched.
 */
#include "src/core/Utils.h"

#include "engine/core/GameObject.h"

namespace Game::GlobalComponent {

namespace {
engine::Transform* ChildNamed(const engine::Transform& parent, const std::string& name)
{
    // Among children of the same name the first wins, so only the index match can tell duplicates
    // apart.
    for (engine::Transform* child : parent.Children())
        if (child->gameObject().Name() == name)
            return child;
    return nullptr;
}
} // namespace

void Utils::CopyTransforms(const engine::Transform& ethalon, engine::Transform& subject)
{
    subject.SetLocalPosition(ethalon.LocalPosition());
    subject.SetLocalRotation(ethalon.LocalRotation());
    subject.SetLocalScale(ethalon.LocalScale());
    for (int i = 0; i < ethalon.ChildCount(); ++i) {
        const engine::Transform& source = *ethalon.GetChild(i);
        const std::string& name = source.gameObject().Name();
        engine::Transform* target = i < subject.ChildCount() ? subject.GetChild(i) : nullptr;
        // For source children A, B and subject children B, A, index 0 finds B, the names differ,
        // and the search returns A.
        if (!target || target->gameObject().Name() != name)
            target = ChildNamed(subject, name);
        if (target)
            CopyTransforms(source, *target);
    }
}

} // namespace Game::GlobalComponent
