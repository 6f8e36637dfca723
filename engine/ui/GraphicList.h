#pragma once

#include <cstdint>
#include <vector>

namespace engine::ui {

class Canvas;
class Graphic;
class RectMask;

// Every graphic that the canvases show this frame, in drawing order (the first is at the bottom): root
// canvases by ascending sorting order (ties in hierarchy order), each canvas's tree depth first, parents under
// their children, earlier siblings under later ones. Graphics below inactive objects or disabled canvases are
// left out; what the canvas groups above each one say comes with it, and the mask that clips it.
//
// Canvases join on enable and leave on disable, so without one nothing is walked. The list is collected once
// a frame and kept for the rest of it (the event system's raycasts and the drawing share it) unless something
// changes it in between: a graphic, canvas or canvas group enabled or disabled or set differently, or a
// transform re-parented or re-ordered.
class GraphicList {
public:
    struct Entry {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
        // The nearest mask above the graphic, which clips it; none when nothing does.
        const RectMask* mask = nullptr;
    };

    // Valid until the next change or frame.
    static const std::vector<Entry>& Collect();

    static void AddCanvas(Canvas& canvas);
    static void RemoveCanvas(Canvas& canvas);
    // What the list holds or its order may have changed.
    static void Changed() { ++version; }

private:
    static inline std::uint64_t version = 0;
};

} // namespace engine::ui
