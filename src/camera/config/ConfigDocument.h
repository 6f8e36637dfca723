#pragma once

#include <string>

namespace Game::Character::Config {

class Config;

// The JSON file form of a configuration: one member per mode (key → [kind name, values...]) and
// "Transitions" (mode → seconds), in the saved-value format.
class ConfigDocument {
public:
    // Lays the document over the configuration's Params and Transitions: values replace, new keys append,
    // new modes append. Whatever does not fit is left out with a warning naming `source`, the mode and the
    // key: malformed entries (the built-in value stays), new modes that lack keys of "Default" or a
    // transition time (the whole mode), and a document that does not read (the whole file, one line).
    static void Overlay(Config& config, const std::string& text, const std::string& source);
    // The whole of Params, then "Transitions" when there is more than one mode; compact.
    static std::string Write(const Config& config);
};

} // namespace Game::Character::Config
