#pragma once

#include "src/core/VehicleList.h"
#include "src/core/VehicleType.h"
#include "src/quests/BaseTask.h"
#include "src/quests/QwestPoint.h"

namespace Game::GlobalComponent::Qwest {

class QuestForBuyItem;
class SearchProcessing;

// Reach a place on foot: a point stands there until the hero's sensor touches it.
class ReachPointTask : public BaseTask {
public:
    engine::Vector3 PointPosition;
    float AdditionalPointRadius = 0.0f;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void PointReachedEvent(const engine::Vector3& position, BaseTask* task) override;

    QwestPoint* Point() const { return point.Get(); }

    static void Describe(Serialization::TypeDescriptor<ReachPointTask>& d);

protected:
    HeldPoint<QwestPoint> point;
};

// Reach a place on foot in a quest that ends with a sale offer; success moves on through that quest.
class ReachPointTaskBuyTask : public ReachPointTask {
public:
    void TaskStart() override;
    void PointReachedEvent(const engine::Vector3& position, BaseTask* task) override;

    static void Describe(Serialization::TypeDescriptor<ReachPointTaskBuyTask>& d);

protected:
    QuestForBuyItem* CurrentQwestBuy = nullptr;
};

// The last drive of a sale-offer quest, ended on foot at a point.
class FinishDrivingBuyTask : public ReachPointTaskBuyTask {
public:
    static void Describe(Serialization::TypeDescriptor<FinishDrivingBuyTask>& d);
};

// Drive a matching vehicle into a point; getting out or dying goes back to the step that gave the vehicle.
class DriveToPointTask : public BaseTask {
public:
    engine::Vector3 PointPosition;
    Vehicle::VehicleList SpecificVehicleName = Vehicle::VehicleList::None;
    float PointRadius = 0.0f;
    Vehicle::VehicleType VehicleType = Vehicle::VehicleType::Any;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                    IQuestVehicle* vehicle) override;
    void PlayerDeadEvent(DethType) override;
    void GetOutVehicleEvent(IQuestVehicle*) override;

    QwestVehiclePoint* Point() const { return point.Get(); }

    static void Describe(Serialization::TypeDescriptor<DriveToPointTask>& d);

protected:
    virtual void Succeed();

    HeldPoint<QwestVehiclePoint> point;
};

// The drive of a sale-offer quest.
class DriveToPointBuyCarTask : public DriveToPointTask {
public:
    void TaskStart() override;

    static void Describe(Serialization::TypeDescriptor<DriveToPointBuyCarTask>& d);

protected:
    void Succeed() override;

    QuestForBuyItem* CurrentQwestBuy = nullptr;
};

// Bring a matching vehicle to a point and get out there: each arrival plays the point's dialog, getting out
// closer than Range ends the task and the vehicle is taken away; farther, or dying, goes back a step.
class LeaveACarAtPointTask : public BaseTask {
public:
    engine::Vector3 PointPosition;
    Vehicle::VehicleList SpecificVehicleName = Vehicle::VehicleList::None;
    Vehicle::VehicleType VehicleType = Vehicle::VehicleType::Any;
    float Range = 0.0f;
    float PointRadius = 0.0f;
    std::string AtPointDialog;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void PointReachedByVehicleEvent(const engine::Vector3& position, BaseTask* task,
                                    IQuestVehicle* vehicle) override;
    void GetOutVehicleEvent(IQuestVehicle* vehicle) override;
    void PlayerDeadEvent(DethType) override;

    QwestVehiclePoint* Point() const { return point.Get(); }

    static void Describe(Serialization::TypeDescriptor<LeaveACarAtPointTask>& d);

private:
    HeldPoint<QwestVehiclePoint> point;
};

// Get into a matching vehicle; the nearest candidates are marked meanwhile. It has no target.
class StealAVehicleTask : public BaseTask {
public:
    Vehicle::VehicleList SpecificVehicleName = Vehicle::VehicleList::None;
    Vehicle::VehicleType VehicleType = Vehicle::VehicleType::Any;
    int countVisualMarks = 0;
    std::string markVisualType;

    void TaskStart() override;
    void Finished(bool onSucces) override;
    void Cancel() override;
    void GetIntoVehicleEvent(IQuestVehicle* vehicle) override;

    SearchProcessing* Search() const;

    static void Describe(Serialization::TypeDescriptor<StealAVehicleTask>& d);

private:
    engine::Ref<engine::GameObject> searchGo;
};

} // namespace Game::GlobalComponent::Qwest
