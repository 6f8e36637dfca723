#pragma once

#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;

// Every graphic that the canvases show this frame, in drawing order (the first is at the bottom): root
// canvases by ascending sorting order (ties in scene order), each canvas's tree depth first, parents under
// their children, earlier siblings under later ones. Graphics below inactive objects or disabled canvases are
// left out; what the canvas groups above each one say comes with it.
class GraphicList {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };

    static std::vector<Entry> Collect();
};

} // namespace engine::ui
