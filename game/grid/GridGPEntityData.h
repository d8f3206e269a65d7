#pragma once

#include "engine/resources/JsonReader.h"

#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace game {

/// The definition of one kind of grid entity: its identity, the template built for each offer, and its
/// shape as cell offsets (column to the right, row downwards) from the main block, which comes first.
class GridGPEntityData {
public:
    virtual ~GridGPEntityData() = default;

    /// Identity of the kind; objects merge only with objects of the same key.
    std::string m_Key;
    /// Template built for each offer.
    std::string m_EntityPrefab;
    /// Cell offsets of the blocks; the first is the main block. Unique and edge-connected.
    std::vector<glm::ivec2> m_Shape;
    /// The content file the kind was read from, and the JSON pointer of its fields there, for messages.
    std::filesystem::path m_SourceFile;
    std::string m_SourcePointer;

protected:
    GridGPEntityData() = default;
    GridGPEntityData(const GridGPEntityData&) = default;
    GridGPEntityData& operator=(const GridGPEntityData&) = default;

    /// Reads the fields above; a shape whose cells repeat or are not connected is recorded.
    void ReadEntityFields(const engine::JsonReader& _Reader);
};

/// The problem with a shape's cells, or empty text when they are usable: at least one cell, no cell
/// twice, every cell reachable from the first through edge neighbours.
std::string FindShapeProblem(const std::vector<glm::ivec2>& _Shape);

} // namespace game
