#include "engine/core/Object.h"

#include "engine/core/ObjectTable.h"
#include "engine/core/Runtime.h"

namespace engine {

Object::Object() : id(ObjectTable::Register(this)) {}

Object::~Object() { ObjectTable::Unregister(id); }

void Object::Destroy(Object* object, float delay)
{
    if (object && IsAlive(object->Id()))
        Runtime::Current().RequestDestroy(*object, delay);
}

void Object::DestroyImmediate(Object* object)
{
    if (object && IsAlive(object->Id()))
        Runtime::Current().DestroyImmediate(*object);
}

} // namespace engine
