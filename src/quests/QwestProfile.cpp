/*
 * Loads and saves the quest system's progress through BaseProfile, keyed by the enumeration's
 * member names; renaming a member would lose the values saved under it.
 */
#include "src/quests/QwestProfile.h"

#include "src/core/BaseProfile.h"
#include "src/quests/QwestProfileList.h"

namespace Game::GlobalComponent::Qwest {

namespace {
std::string_view Key(QwestProfileList member) { return engine::EnumName(member); }
} // namespace

QwestProfile::Status QwestProfile::GetStatus()
{
    return BaseProfile::ResolveValue(Key(QwestProfileList::QwestStatus), Status{});
}

void QwestProfile::StoreResolved(const std::string& name)
{
    Status status = GetStatus();
    // emplace tells whether the name was new, so resolving a repeatable quest again writes
    // nothing.
    if (status.emplace(name, true).second)
        BaseProfile::StoreValue(status, Key(QwestProfileList::QwestStatus));
}

bool QwestProfile::ArrowShown() { return BaseProfile::ResolveValue(Key(QwestProfileList::QwestArrow), true); }

void QwestProfile::SetArrowShown(bool shown) { BaseProfile::StoreValue(shown, Key(QwestProfileList::QwestArrow)); }

} // namespace Game::GlobalComponent::Qwest
