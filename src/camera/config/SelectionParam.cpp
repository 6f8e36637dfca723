/*
 * Handles a choice from a list of texts, whose file form is the kind name, the index and then one
 * element per option. Deserialize replaces index and options together, whereas Set and Interpolate
 * touch only the index.
 */
#include "src/camera/config/SelectionParam.h"

#include "src/camera/config/ParamElements.h"

#include <algorithm>

namespace Game::Character::Config {

Serialization::Value::List SelectionParam::Serialize() const
{
    Serialization::Value::List list{Serialization::Value(ConfigValueName(Type())), Serialization::Value(index)};
    for (const std::string& option : *value)
        list.emplace_back(option);
    return list;
}

std::optional<std::string> SelectionParam::Deserialize(const Serialization::Value::List& list)
{
    std::int32_t readIndex = 0;
    if (auto problem = ParamElements::Read(list, readIndex))
        return problem;
    // Read has already required two elements, so the subtraction cannot wrap below zero.
    Options options(list.size() - 2);
    for (std::size_t i = 2; i < list.size(); ++i) {
        if (auto problem = ParamElements::ReadOne(list, i, options[i - 2]))
            return problem;
    }
    // The sign is tested before the cast to unsigned. With two options, 0 and 1 pass and 2 is
    // refused; with no options, every index is.
    if (readIndex < 0 || static_cast<std::size_t>(readIndex) >= options.size())
        return "index " + std::to_string(readIndex) + " is outside its " + std::to_string(options.size()) + " options";
    index = readIndex;
    // A new list is allocated instead of changing the old one, which clones may still share.
    value = std::make_shared<const Options>(std::move(options));
    return std::nullopt;
}

void SelectionParam::Interpolate(const Param&, const Param& p1, float) { Set(p1); }

void SelectionParam::Set(const Param& p) { index = SameKind<SelectionParam>(p, Type()).index; }

std::int32_t SelectionParam::Find(const std::string& text) const
{
    const auto found = std::find(value->begin(), value->end(), text);
    return found == value->end() ? -1 : static_cast<std::int32_t>(found - value->begin());
}

} // namespace Game::Character::Config
