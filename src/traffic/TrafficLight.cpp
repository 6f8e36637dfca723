#include "src/traffic/TrafficLight.h"

ENGINE_REGISTER_TYPE(Game::Traffic::TrafficLight);
