/*
 * Runs callbacks wired in data and reads and copies their lists. Each call is guarded on its own,
 * so a failing one is logged and the next still runs.
 */
#include "engine/core/WiredCall.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace engine {

void WiredCall::AddCall(Component& target, std::string operation) { calls.push_back({Ref<Component>(target), std::move(operation)}); }

void WiredCall::Invoke() const
{
    // A call may change this list (or destroy its owner's object at the end of the frame); the copy keeps the
    // walk as it began.
    const std::vector<Call> snapshot = calls;
    for (const Call& call : snapshot) {
        // Looked up just before its own call, not when the list was copied, so it reflects what
        // earlier calls did.
        if (Component* target = call.target.Get())
            Guarded([&] { target->CallOperation(call.operation); }, [&](const char* what) {
                Log::Error("The wired call \"{}\" to {} failed: {}", call.operation, target->Describe(), what);
            });
        else
            Log::Warning("The wired call \"{}\" has no target", call.operation);
    }
}

void FieldCodec<WiredCall>::Read(const DataNode& node, WiredCall& out, FieldReader& reader)
{
    if (!node.IsArray()) {
        reader.WrongKind(node, "an array of calls");
        return;
    }
    // Cleared only once the node is known to be an array; any other kind leaves the old calls in
    // place.
    out.calls.clear();
    for (std::size_t i = 0; i < node.Size(); ++i) {
        const DataNode entry = node[i];
        if (!entry.Get("operation").IsString()) {
            Log::Warning("A wired call without an operation is skipped: {}", entry.Shown());
            continue;
        }
        WiredCall::Call call;
        call.operation = entry.Get("operation").AsString();
        // The reader gets the index in the data, which may differ from the one in the list: if
        // entry 1 of 3 is skipped, entry 2 is stored at 1.
        FieldReader::Part part(reader, i);
        FieldReader::Part target(reader, "target");
        FieldCodec<Ref<Component>>::Read(entry.Get("target"), call.target, reader);
        out.calls.push_back(std::move(call));
    }
}

void FieldCodec<WiredCall>::Copy(WiredCall& dst, const WiredCall& src, const CloneMap& map)
{
    // Sizes the list first, so each target can be copied in place through the map.
    dst.calls.assign(src.calls.size(), {});
    for (std::size_t i = 0; i < src.calls.size(); ++i) {
        FieldCodec<Ref<Component>>::Copy(dst.calls[i].target, src.calls[i].target, map);
        dst.calls[i].operation = src.calls[i].operation;
    }
}

} // namespace engine
