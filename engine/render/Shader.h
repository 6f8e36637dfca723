#pragma once

#include <string>
#include <string_view>

namespace engine {

// Names of material parameters ("_Color", "_MainTex") interned as small integers, so code that sets a
// parameter every frame looks it up once: `static const int progress = Shader::PropertyToID("_Progress");`.
// An id stays the same for the life of the program.
class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an id never handed out.
    static const std::string& PropertyName(int id);

    // The parameters the renderer itself reads.
    static int ColorId();
    static int MainTexId();
};

} // namespace engine
