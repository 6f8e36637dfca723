#pragma once

#include <stdexcept>

namespace Game::Character::Config {

// A caller broke the store's data rules: a key that is not there, a parameter read or written as another kind,
// a selection index outside its options, a duplicate mode. The store is left as it was.
class ConfigError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

} // namespace Game::Character::Config
