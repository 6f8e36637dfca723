#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace engine::detail {

// FNV-1a over the bytes of values fed in order: what the navigation cache's header records of its inputs.
class NavigationHasher {
public:
    void Bytes(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ p[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    // Floats by value, so -0 and 0 hash alike.
    void Add(float v) { Add<float>(v == 0.0f ? 0.0f : v); }
    void Add(const std::string& text)
    {
        Add(static_cast<std::uint32_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 14695981039346656037ull;
};

} // namespace engine::detail
