#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Vector2.h"
#include "src/core/DateTime.h"
#include "src/map/AdvancedSnapshotData.h"

#include <string>

namespace Game::MapStuff {

// Development tool: draws the city from straight above the map's world space into a texture, writes it as
// the map's picture under the minimap's resources and gives it to the minimap.
class SnapShotForMiniMap : public engine::Component {
public:
    int ResWidth = 1024;
    int ResHeight = 1024;
    int msaa = 1;

    // The file a snapshot of the scene at that size and local time is written to, without the folder.
    static std::string SnapshotFileName(const std::string& sceneName, int width, int height, const DateTime& localTime);
    // Starts the snapshot: drawn at the end of this frame, written and handed to the minimap then. False, with
    // "Not find world space!", when the scene has no world space.
    bool CreateNewMinimapSnapshot(const engine::Vector2& size, const AdvancedSnapshotData& data, bool advanced);
    // Where the last snapshot was written; empty until one was.
    const std::string& LastWritten() const { return lastWritten; }

    static void Declare(engine::Declaration<SnapShotForMiniMap>& d);

private:
    engine::Routine Capture(engine::Ref<engine::GameObject> cameraObject, int width, int height);

    std::string lastWritten;
};

} // namespace Game::MapStuff
