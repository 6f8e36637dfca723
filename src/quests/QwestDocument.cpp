#include "src/quests/QwestDocument.h"

#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "src/core/ZorvaSerializier.h"
#include "src/core/serialization/ReservedMembers.h"
#include "src/quests/QuestForBuyItem.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace Game::GlobalComponent::Qwest {

namespace {

using Serialization::Value;

// The kind a task entry names, when the game does not know it as a task.
std::optional<std::string> UnknownTaskKind(const Value& task)
{
    const std::string* tag = Serialization::ReservedMembers::TypeTag(task);
    if (!tag)
        return std::nullopt;
    const Serialization::TypeHandler* kind = Serialization::HandlerRegistry::Instance().Find(*tag);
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
    const auto found = ref ? ids.find(*ref) : ids.end();
    return found == ids.end() ? entry : *found->second;
}

// Why the quest read from `entry` cannot be played; empty when it can.
std::string Fault(const Qwest* q, const Value& entry, const std::set<std::string>& names)
{
    if (!q)
        return "does not read as a quest";
    if (q->Name.empty())
        return "has no name";
    if (names.contains(q->Name))
        return "has a name used before";
    if (q->TasksList.empty())
        return "has no tasks";
    const Value::Map* map = entry.AsMap();
    const Value* tasks = map ? map->Find("TasksList") : nullptr;
    const Value::List* list = tasks ? tasks->AsList() : nullptr;
    for (std::size_t k = 0; k < q->TasksList.size(); ++k) {
        if (list && k < list->size())
            if (std::optional<std::string> kind = UnknownTaskKind((*list)[k]))
                return "has task " + std::to_string(k) + " of the unknown kind " + engine::Quoted(*kind);
        if (!q->TasksList[k])
            return "has task " + std::to_string(k) + " that does not read";
    }
    return {};
}

} // namespace

QwestDocument QwestDocument::Read(const std::string& text, const std::string& asset)
{
    ZorvaSerializier::Register<BaseTask, Qwest, QuestForBuyItem>();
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
    std::map<std::string, const Value*> ids;
    CollectDefinitions(json, ids);
    std::set<std::string> names;
    std::set<const Qwest*> kept;
    for (std::size_t i = 0; i < read.size() && i < entries->size(); ++i) {
        const std::shared_ptr<Qwest>& q = read[i];
        const std::string fault = Fault(q.get(), Definition((*entries)[i], ids), names);
        if (!fault.empty()) {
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
