/*
 * Ties an object's id to its lifetime: construction registers it in ObjectTable and destruction
 * removes it. Both destroy calls ignore null and ids no longer alive, and leave the work to the
 * current Runtime.
 */
#include "engine/core/Object.h"

#include "engine/core/ObjectTable.h"
#include "engine/core/Runtime.h"
#include "engine/core/internal/RuntimeInternal.h"

namespace engine {

Object::Object() : id(ObjectTable::Register(this)) {}

Object::~Object() { ObjectTable::Unregister(id); }

void Object::Destroy(Object* object, float delay)
{
    if (object && IsAlive(object->Id()))
        Runtime::Current().Internals().RequestDestroy(*object, delay);
}

void Object::DestroyImmediate(Object* object)
{
    if (object && IsAlive(object->Id()))
        Runtime::Current().Internals().DestroyImmediate(*object);
}

} // namespace engine
