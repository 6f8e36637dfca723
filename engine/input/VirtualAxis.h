#pragma once

#include <string>

namespace engine {

// A named axis written by an on-screen control. It joins the virtual-input registry when made and leaves it
// when removed or destroyed. When its name is already taken the registry keeps the first axis and logs; this
// one then still takes values, but no reader sees them.
class VirtualAxis {
public:
    explicit VirtualAxis(std::string name);
    ~VirtualAxis();
    VirtualAxis(const VirtualAxis&) = delete;
    VirtualAxis& operator=(const VirtualAxis&) = delete;

    const std::string& Name() const { return name; }
    float GetValue() const { return value; }
    void Update(float newValue) { value = newValue; }
    // Whether readers of the name see this axis.
    bool Registered() const;
    // Leaves the registry now (when it is the registered one); later calls do nothing.
    void Remove();

private:
    std::string name;
    float value = 0.0f;
};

} // namespace engine
