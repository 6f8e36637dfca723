#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <string>
#include <vector>

namespace engine {

// A callback wired in data rather than code: the calls it makes, in order, each an operation (declared by the
// target's type with Declaration::Operation) on a component, without arguments. Only declared operations can be
// called, so data never reaches code that did not offer itself.
//
// Data: [{"target": {"ref": "Path/To/Object", "component": "Type"}, "operation": "Open"}, ...]
class WiredCall {
public:
    struct Call {
        Ref<Component> target;
        std::string operation;
    };

    void AddCall(Component& target, std::string operation);
    // Makes the calls as they were when the invocation began. A call whose target is gone, whose type has no
    // such operation, or that throws, is logged; the others still run.
    void Invoke() const;

    const std::vector<Call>& Calls() const { return calls; }

private:
    friend struct FieldCodec<WiredCall>;
    std::vector<Call> calls;
};

template <>
struct FieldCodec<WiredCall> {
    static void Read(const DataNode& node, WiredCall& out, FieldReader& reader);
    static void Copy(WiredCall& dst, const WiredCall& src, const CloneMap& map);
};

} // namespace engine
