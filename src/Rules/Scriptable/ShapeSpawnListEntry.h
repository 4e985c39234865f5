#pragma once
// ShapeSpawnListEntry: one entry of a designer-side spawn list (ShapeSpawnList):
// a catalogue id and its weight, edited within 1 to 10.
namespace DrennGames::Scriptable {

struct ShapeSpawnListEntry {
    int BlockID = 0;
    int SpawnProbability = 1;
};

} // namespace DrennGames::Scriptable
