#pragma once

#include "src/services/analytics/AnalyticsTypes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace Game::Analytics {

// A parameter as the analytics service takes it: an integer, a floating number or a text.
struct ServiceParameter {
    std::string name;
    using Value = std::variant<std::int64_t, double, std::string>;
    Value value;

    bool operator==(const ServiceParameter&) const = default;
};

// A value raising code hands with a parameterized event: any of the kinds it may hold.
using ParameterValue = std::variant<int, std::int64_t, float, double, std::string, bool>;

class IAdaptableParameter {
public:
    virtual ~IAdaptableParameter() = default;
    virtual void ChengeValue(ParameterValue newValue) = 0;
    virtual ServiceParameter ToServiceParameter() const = 0;
    virtual std::pair<std::string, ParameterValue> ToPair() const = 0;
};

// A named parameter of a parameterized event: integers go to the service as integers, floating numbers as
// floating numbers, texts as texts, and any other kind as the text "Empty".
class AdaptableParameter : public IAdaptableParameter {
public:
    static constexpr const char* defaultString = "Empty";

    AdaptableParameter(AnalyticsParameterName name, ParameterValue value);

    void ChengeValue(ParameterValue newValue) override { value = std::move(newValue); }
    ServiceParameter ToServiceParameter() const override;
    std::pair<std::string, ParameterValue> ToPair() const override { return {name, value}; }

private:
    std::string name;
    ParameterValue value;
};

} // namespace Game::Analytics
