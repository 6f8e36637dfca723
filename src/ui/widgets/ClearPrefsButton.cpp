/*
 * Puts the wiping of the preferences behind a build constant, tested both on waking and at each
 * click.
 */
#include "src/ui/widgets/ClearPrefsButton.h"

#include "src/core/DevelopmentTools.h"

#include "engine/core/TypeOf.h"
#include "engine/prefs/Preferences.h"

namespace Game {

bool ClearPrefsButton::Available() { return DevelopmentToolsBuilt; }

void ClearPrefsButton::Awake()
{
    if (!Available())
        engine::Object::Destroy(&gameObject());
}

void ClearPrefsButton::Click()
{
    // Tested again because Click is public and can be called without Awake having run.
    if (Available())
        engine::Preferences::DeleteAll();
}

void ClearPrefsButton::Declare(engine::Declaration<ClearPrefsButton>& d)
{
    d.Operation("Click", &ClearPrefsButton::Click);
}

ENGINE_REGISTER_TYPE(Game::ClearPrefsButton);

} // namespace Game
