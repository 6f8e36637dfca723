/*
 * Registers the component type; the header holds the rest.
 */
#include "src/ui/CameraSensitivitySlider.h"

namespace Game::UI {

ENGINE_REGISTER_TYPE(CameraSensitivitySlider);

} // namespace Game::UI
