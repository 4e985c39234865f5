#pragma once
// GlobalShapeList: the shape catalogue, every piece the game can offer keyed
// by its shape id. The asset stores the map as two parallel lists,
// {"globalShapeDictionary": {"keys": [...], "values": [templates...]}}; key i
// pairs with value i up to the shorter list. Ids keep the order of the key
// list, which fixes what a seeded uniform draw over the catalogue returns.
// Templates that break the data rules (offsets that do not anchor the first
// cell, no cells, ShapeID different from its key) are kept as they are but
// reported by name when the catalogue loads, so designers see them at once.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Random.h"
#include "Rules/ShapeTemplate.h"

namespace DrennGames {

class GlobalShapeList {
public:
    static constexpr const char* AssetName = "GlobalShapeList";

    // Replaces the catalogue with the asset's content. False (and an empty
    // catalogue) when the text is not a catalogue at all; data errors in
    // single templates are logged and listed in DataErrors().
    bool LoadFromJson(std::string_view jsonText, std::string_view assetName = AssetName);
    bool LoadFromFile(const std::filesystem::path& path);
    // The asset form, keys and values in catalogue order.
    std::string ToJsonText(int indent = 2) const;

    // Adds or replaces the template under its ShapeID (tools and tests).
    void Add(const ShapeTemplate& shape);
    void Clear();

    bool TryGetShapeFromId(int shapeId, const ShapeTemplate*& shape) const;
    bool IsExistShape(int shapeId, std::string& key) const;
    bool IsExistShape(int shapeId) const;
    // The id must exist: throws ArgumentOutOfRangeException("shapeId") otherwise.
    const ShapeTemplate& GetShapeFromId(int shapeId) const;
    // Three ids each drawn uniformly from the whole catalogue (repeats possible);
    // all -1 for an empty catalogue.
    std::array<int, 3> GetRandomShapeIds(Platform::Random& random) const;

    const std::vector<int>& Ids() const { return ids; }
    size_t Count() const { return ids.size(); }
    const std::vector<std::string>& DataErrors() const { return dataErrors; }

private:
    void Put(int key, ShapeTemplate shape);

    std::vector<int> ids;                 // catalogue order
    std::vector<ShapeTemplate> templates; // parallel to ids
    std::unordered_map<int, size_t> indexById;
    std::vector<std::string> dataErrors;
};

} // namespace DrennGames
