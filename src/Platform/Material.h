#pragma once
// A material shared by several images (e.g. every block image shares one, so
// one tween greys out the whole board). Parameters are named floats and
// colours, read by the renderer: "_GreyscaleBlend" (0 colour .. 1 grey),
// "_OutlineGlow" (glow strength), "_OutlineWidth", "_OutlineColor", ...
// Images hold it through std::shared_ptr; a null material draws plainly.
#include <map>
#include <memory>
#include <string>

#include "Platform/Color.h"

namespace Platform {

class Material {
public:
    explicit Material(std::string name = {}) : Name(std::move(name)) {}

    static constexpr const char* GreyscaleBlend = "_GreyscaleBlend";
    static constexpr const char* OutlineGlow = "_OutlineGlow";
    static constexpr const char* OutlineWidth = "_OutlineWidth";
    static constexpr const char* OutlineColor = "_OutlineColor";

    std::string Name;

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const
    {
        auto it = floats_.find(name);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }
    void SetColor(const std::string& name, Color value) { colors_[name] = value; }
    Color GetColor(const std::string& name) const
    {
        auto it = colors_.find(name);
        return it == colors_.end() ? Color::White() : it->second;
    }
    const std::map<std::string, float>& Floats() const { return floats_; }
    const std::map<std::string, Color>& Colors() const { return colors_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace Platform
