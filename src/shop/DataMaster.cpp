/*
 * Wipes the stored property moments as the Properties step of a progress reset.
 */
#include "src/shop/DataMaster.h"

#include "src/core/BaseProfile.h"
#include "src/core/ProgressReset.h"

#include <string>

namespace Game {

void DataMaster::DeleteAllPropertys()
{
    if (const auto names = BaseProfile::ResolveArray<std::string>(key_array)) {
        for (const std::string& name : *names) {
            BaseProfile::ClearValue(name);
        }
    }
    // The list must go last: it names the keys to clear.
    BaseProfile::ClearArray(key_array);
}

namespace {
const ProgressReset::Registration propertiesReset{ProgressResetStep::Properties, &DataMaster::DeleteAllPropertys};
} // namespace

} // namespace Game
