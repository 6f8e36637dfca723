#pragma once

namespace Game {

// Ratios of the device's screen to the reference screen the layouts were made for.
class ScreenUtils {
public:
    static constexpr int EthalonWidth = 1920;
    static constexpr int EthalonHeight = 1080;

    // (width + height) / 3000: 1 on the reference screen.
    static float ScaleRatio();
    // Dots per inch / 160, or 1 when the device reports no density.
    static float DpxRatio();
};

} // namespace Game
