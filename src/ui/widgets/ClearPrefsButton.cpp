#include "src/ui/widgets/ClearPrefsButton.h"

#include "engine/core/TypeOf.h"
#include "engine/prefs/Preferences.h"

namespace Game {

bool ClearPrefsButton::Available()
{
#if CITY_DEVELOPMENT_TOOLS
    return true;
#else
    return false;
#endif
}

void ClearPrefsButton::Awake()
{
    if (!Available())
        engine::Object::Destroy(&gameObject());
}

void ClearPrefsButton::Click()
{
    if (Available())
        engine::Preferences::DeleteAll();
}

void ClearPrefsButton::Declare(engine::Declaration<ClearPrefsButton>& d)
{
    d.Operation("Click", &ClearPrefsButton::Click);
}

ENGINE_REGISTER_TYPE(Game::ClearPrefsButton);

} // namespace Game
