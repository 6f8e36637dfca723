/*
 * Reads the quest list from JSON and keeps the quests that can be played. Read parses the text
 * twice: into raw values, which still show what was written, and into quest objects. Fault then
 * compares each object with its raw entry, following "$ref" through an index of "$id" objects, and
 * returns the first problem as a phrase that completes the log line. A faulty quest is dropped
 * alone, while text that does not parse or is not a list yields an empty document. Last, links to
 * quests that were not kept are removed from each QwestTree.
 */
#include "src/quests/QwestDocument.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "src/core/ZorvaSerializier.h"
#include "src/core/serialization/ReservedMembers.h"
#include "src/quests/CombatTasks.h"
#include "src/quests/PointTasks.h"
#include "src/quests/QuestForBuyItem.h"
#include "src/quests/CounterBuyTeleportTasks.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace Game::GlobalComponent::Qwest {

namespace {

using Serialization::Value;

// The kind a task entry names, when the game does not know it as a task.
std::optional<std::string> UnknownTaskKind(const Value& task)
{
    const std::string* tag = Serialization::ReservedMembers::TypeTag(task);
    // An entry without a type tag is not reported here; if it gives no task, Fault reports it as
    // one that does not read.
    if (!tag)
        return std::nullopt;
    const Serialization::TypeHandler* kind = Serialization::HandlerRegistry::Instance().Find(*tag);
    // Being registered is not enough: a tag naming a quest type, for example, is found but does
    // not derive from BaseTask, so it counts as unknown.
    if (kind && kind->DerivesFrom(Serialization::HandlerOf<BaseTask>()))
        return std::nullopt;
    return *tag;
}

// Every object of the document that carries a "$id", by its identifier.
void CollectDefinitions(const Value& json, std::map<std::string, const Value*>& ids)
{
    if (const Value::List* list = json.AsList()) {
        for (const Value& item : *list)
            CollectDefinitions(item, ids);
    } else if (const Value::Map* map = json.AsMap()) {
        // emplace keeps the first object when an identifier occurs twice. The search goes on into
        // the members, since definitions nest: a quest with "$id" 1 holding a task with "$id" 2
        // gives both entries.
        if (std::optional<std::string> id = Serialization::ReservedMembers::Identifier(json, Serialization::ReservedMembers::Id))
            ids.emplace(*id, &json);
        for (const auto& [key, value] : *map)
            CollectDefinitions(value, ids);
    }
}

// The object an entry stands for: itself, or the one its "$ref" names.
const Value& Definition(const Value& entry, const std::map<std::string, const Value*>& ids)
{
    const std::optional<std::string> ref = Serialization::ReservedMembers::Identifier(entry, Serialization::ReservedMembers::Ref);
    // One step is followed. A reference to an unknown identifier gives back the entry itself,
    // which leaves MissingReference to report it.
    const auto found = ref ? ids.find(*ref) : ids.end();
    return found == ids.end() ? entry : *found->second;
}

// The first "$ref" inside `json` that names no "$id" of the document; a member named `skip` is not looked
// into (a task's NextTask is the next task, checked as itself).
std::optional<std::string> MissingReference(const Value& json, const std::map<std::string, const Value*>& ids,
                                            std::string_view skip = {})
{
    // Depth first, so the first missing reference in document order is returned. References are
    // checked but not followed, so quests and tasks that point at each other cannot cause endless
    // recursion.
    if (const Value::List* list = json.AsList()) {
        for (const Value& item : *list)
            if (std::optional<std::string> missing = MissingReference(item, ids, skip))
                return missing;
    } else if (const Value::Map* map = json.AsMap()) {
        const std::optional<std::string> ref = Serialization::ReservedMembers::Identifier(json, Serialization::ReservedMembers::Ref);
        if (ref && !ids.contains(*ref))
            return ref;
        for (const auto& [key, value] : *map)
            if (key != skip)
                if (std::optional<std::string> missing = MissingReference(value, ids, skip))
                    return missing;
    }
    return std::nullopt;
}

bool IsVector(const Value& value)
{
    const Value::Map* map = value.AsMap();
    if (!map)
        return false;
    // All three axes must be present and numeric; further members do not matter.
    for (const char* axis : {"x", "y", "z"}) {
        const Value* coordinate = map->Find(axis);
        if (!coordinate || !coordinate->IsNumber())
            return false;
    }
    return true;
}

bool IsNegative(const Value& value)
{
    // A number may be held in any of these four types, so each is tried. A value that is no number
    // falls through and is not called negative.
    if (const std::int32_t* small = value.TryGet<std::int32_t>())
        return *small < 0;
    if (const std::int64_t* large = value.TryGet<std::int64_t>())
        return *large < 0;
    if (const double* real = value.TryGet<double>())
        return *real < 0;
    if (const float* real = value.TryGet<float>())
        return *real < 0;
    return false;
}

// Why a task as written cannot be played: a place that is not a vector or a count below zero; empty when
// it can.
std::string TaskValueFault(const Value& task)
{
    const Value::Map* map = task.AsMap();
    if (!map)
        return {};
    // An absent member is no fault; one that is present but null is, because it is not a vector.
    for (const char* place : {"PointPosition", "targetPosition", "carSpawnPoint"})
        if (const Value* value = map->Find(place); value && !IsVector(*value))
            return std::string(place) + " that is not a vector";
    for (const char* count : {"InitialCountToCollect", "RequiredVictimsCount", "TaskChecksCount", "RequiredComboCount",
                              "MarksCount", "countVisualMarks", "AddMoneyBeforeStartTask"})
        if (const Value* value = map->Find(count); value && IsNegative(*value))
            return std::string("a negative ") + count;
    return {};
}

// Why the quest read from `entry` cannot be played; empty when it can.
std::string Fault(const Qwest* q, const Value& entry, const std::set<std::string>& names,
                  const std::map<std::string, const Value*>& ids)
{
    if (!q)
        return "does not read as a quest";
    if (q->Name.empty())
        return "has no name";
    // `names` holds the quests kept so far. Of two good quests called "A" the first stays, but if
    // the first was left out for a fault, the second can still be kept.
    if (names.contains(q->Name))
        return "has a name used before";
    if (q->TasksList.empty())
        return "has no tasks";
    const Value::Map* map = entry.AsMap();
    const Value* tasks = map ? map->Find("TasksList") : nullptr;
    const Value::List* list = tasks ? tasks->AsList() : nullptr;
    for (std::size_t k = 0; k < q->TasksList.size(); ++k) {
        const std::string task = "has task " + std::to_string(k);
        // The raw list is used for precise messages, so a task without a raw counterpart skips to
        // the plain null check below.
        if (list && k < list->size()) {
            // A task is often written in full inside the previous task's NextTask and appears in
            // the list as a mere "$ref", so the definition is what has to be examined.
            const Value& written = Definition((*list)[k], ids);
            if (std::optional<std::string> kind = UnknownTaskKind(written))
                return task + " of the unknown kind " + engine::Quoted(*kind);
            // Without the skip, a bad reference in task 2 would be blamed on task 0, whose
            // NextTask chain contains it.
            if (std::optional<std::string> missing = MissingReference(written, ids, "NextTask"))
                return task + " that refers to the missing \"$id\" " + engine::Quoted(*missing);
            if (const std::string fault = TaskValueFault(written); !fault.empty())
                return task + " with " + fault;
        }
        // Comes after the raw checks, so that an unknown kind or a bad value is named instead of
        // this general message.
        if (!q->TasksList[k])
            return task + " that does not read";
    }
    // Covers the rest of the quest, such as its rewards and QwestTree, and here NextTask is
    // searched too.
    if (std::optional<std::string> missing = MissingReference(entry, ids))
        return "refers to the missing \"$id\" " + engine::Quoted(*missing);
    return {};
}

} // namespace

QwestDocument QwestDocument::Read(const std::string& text, const std::string& asset)
{
    // The kinds have to be registered before the text is read, because UnknownTaskKind looks tags
    // up in the registry. A new task kind must be added to this list.
    ZorvaSerializier::Register<BaseTask, Qwest, QuestForBuyItem, ReachPointTask, ReachPointTaskBuyTask,
                               FinishDrivingBuyTask, DriveToPointTask, DriveToPointBuyCarTask, LeaveACarAtPointTask,
                               StealAVehicleTask, CollectItemsTask, MassacreTask, ComboTask, CounterTask,
                               BuyGameItemTask, TeleportPlayerToPositionTask>();
    QwestDocument document;
    Value json;
    std::vector<std::shared_ptr<Qwest>> read;
    try {
        json = Serialization::JsonReader::Parse(text);
        read = ZorvaSerializier::JSONDeserialize<std::vector<std::shared_ptr<Qwest>>>(text);
    } catch (const Serialization::JsonParseError& error) {
        engine::Log::Error("{}: the quest document does not read ({}); no quest is placed", engine::OneLine(asset),
                           engine::OneLine(error.what()));
        return document;
    }
    const Value::List* entries = json.AsList();
    if (!entries) {
        engine::Log::Error("{}: the quest document is not a list of quests; no quest is placed", engine::OneLine(asset));
        return document;
    }
    // The index points into `json`, which must stay alive and unchanged while `ids` is in use.
    std::map<std::string, const Value*> ids;
    CollectDefinitions(json, ids);
    std::set<std::string> names;
    // Kept quests by address, not by name. A QwestTree child survives when it is the very object
    // of a kept list entry; a quest defined solely inside a QwestTree is removed from it.
    std::set<const Qwest*> kept;
    for (std::size_t i = 0; i < read.size() && i < entries->size(); ++i) {
        const std::shared_ptr<Qwest>& q = read[i];
        const std::string fault = Fault(q.get(), Definition((*entries)[i], ids), names, ids);
        if (!fault.empty()) {
            // A quest without a name is reported by its position, counted from 0.
            const std::string name = q && !q->Name.empty() ? engine::Quoted(q->Name) : "number " + std::to_string(i);
            engine::Log::Error("{}: quest {} {}; it is left out", engine::OneLine(asset), name, fault);
            continue;
        }
        names.insert(q->Name);
        kept.insert(q.get());
        document.Quests.push_back(q);
    }
    // A quest left out opens nowhere.
    for (const std::shared_ptr<Qwest>& q : document.Quests)
        std::erase_if(q->QwestTree, [&](const std::shared_ptr<Qwest>& child) { return !child || !kept.contains(child.get()); });
    return document;
}

} // namespace Game::GlobalComponent::Qwest
