#pragma once

namespace Game {

// What a vehicle item's shop bars show of its vehicle template: the top speed (km/h) and the acceleration.
// The drivable vehicle on the template's root answers.
class IVehicleFigures {
public:
    virtual float SpecMaxSpeed() const = 0;
    virtual float SpecAcceleration() const = 0;

protected:
    ~IVehicleFigures() = default;
};

} // namespace Game
