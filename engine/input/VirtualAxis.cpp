/*
 * Ties an axis's lifetime to the VirtualInput registry, which holds a plain pointer to it, so the
 * destructor must withdraw it.
 */
#include "engine/input/VirtualAxis.h"

#include "engine/input/VirtualInput.h"

namespace engine {

VirtualAxis::VirtualAxis(std::string axisName) : name(std::move(axisName)) { VirtualInput::RegisterAxis(*this); }

VirtualAxis::~VirtualAxis() { Remove(); }

bool VirtualAxis::Registered() const { return VirtualInput::RegisteredAxis(name) == this; }

void VirtualAxis::Remove() { VirtualInput::UnregisterAxis(*this); }

} // namespace engine
