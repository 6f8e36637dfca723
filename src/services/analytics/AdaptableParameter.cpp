/*
 * Keeps a named value and converts it to one of the three kinds the service takes, widening int to
 * 64 bits and float to double.
 */
#include "src/services/analytics/AdaptableParameter.h"

namespace Game::Analytics {

AdaptableParameter::AdaptableParameter(AnalyticsParameterName name, ParameterValue value)
    : name(engine::EnumName(name)), value(std::move(value))
{
}

ServiceParameter AdaptableParameter::ToServiceParameter() const
{
    struct Convert {
        ServiceParameter::Value operator()(int v) const { return std::int64_t{v}; }
        ServiceParameter::Value operator()(std::int64_t v) const { return v; }
        ServiceParameter::Value operator()(float v) const { return double{v}; }
        ServiceParameter::Value operator()(double v) const { return v; }
        ServiceParameter::Value operator()(const std::string& v) const { return v; }
        // Needs its own overload: without it a bool would be promoted to int and go out as 0 or 1.
        ServiceParameter::Value operator()(bool) const { return std::string(defaultString); }
    };
    return {name, std::visit(Convert{}, value)};
}

} // namespace Game::Analytics
