/*
 * Holds the table of sprites, sounds and music and loads it from first entry to last through the
 * resource manager. loadResources puts the data folder in front of a copy of each entry and hands
 * the copy to load, which picks the manager's call by the entry's kind. A result of 0 counts as
 * loaded and is logged; after any other result the walk simply goes on to the next entry.
 */
#include "shell/GameResources.h"

#include <qv/core/LogManager.h>
#include <qv/resources/ResourceManager.h>

// Each entry gives kind, label and file, in the order of GameResource's fields; the manager's
// calls take the file before the label. Paths use forward slashes, which fileNameOf relies on.
const GameResource gameResources[] = {
    {GameResource::Kind::sprite, "playertank", "sprites/player-tank-spr.txt"},
    {GameResource::Kind::sprite, "playergunshot", "sprites/player-gun-shot-spr.txt"},
    {GameResource::Kind::sprite, "playercannonshot", "sprites/player-cannon-shot-spr.txt"},
    {GameResource::Kind::sprite, "powerup", "sprites/power-up-spr.txt"},
    {GameResource::Kind::sprite, "powerup1", "sprites/power-up1-spr.txt"},
    {GameResource::Kind::sprite, "powerup2", "sprites/power-up2-spr.txt"},
    {GameResource::Kind::sprite, "powerup3", "sprites/power-up3-spr.txt"},
    {GameResource::Kind::sprite, "smallrock", "sprites/small-rock-spr.txt"},
    {GameResource::Kind::sprite, "mediumrock", "sprites/medium-rock-spr.txt"},
    {GameResource::Kind::sprite, "largerock", "sprites/large-rock-spr.txt"},
    {GameResource::Kind::sprite, "barbwire", "sprites/barb-wire-spr.txt"},
    {GameResource::Kind::sprite, "tanktrap", "sprites/tank-trap-spr.txt"},
    {GameResource::Kind::sprite, "dragontooth", "sprites/dragon-tooth-spr.txt"},
    {GameResource::Kind::sprite, "smallbuilding", "sprites/small-building-spr.txt"},
    {GameResource::Kind::sprite, "mediumbuilding", "sprites/medium-building-spr.txt"},
    {GameResource::Kind::sprite, "largebuilding", "sprites/large-building-spr.txt"},
    {GameResource::Kind::sprite, "smallexplosion", "sprites/small-explosion-spr.txt"},
    {GameResource::Kind::sprite, "footsoldier", "sprites/foot-soldier-spr.txt"},
    {GameResource::Kind::sprite, "rocketsoldier", "sprites/rocket-soldier-spr.txt"},
    {GameResource::Kind::sprite, "helicopter", "sprites/helicopter-spr.txt"},
    {GameResource::Kind::sprite, "bomber", "sprites/bomber-spr.txt"},
    {GameResource::Kind::sprite, "enemytank", "sprites/enemy-tank-spr.txt"},
    {GameResource::Kind::sprite, "jeep", "sprites/jeep-spr.txt"},
    {GameResource::Kind::sprite, "enemygunshot", "sprites/enemy-gun-shot-spr.txt"},
    {GameResource::Kind::sprite, "enemycannonshot", "sprites/enemy-cannon-shot-spr.txt"},
    {GameResource::Kind::sprite, "enemyrocketshot", "sprites/enemy-rocket-shot-spr.txt"},
    {GameResource::Kind::sprite, "enemybombshot", "sprites/enemy-bomb-shot-spr.txt"},
    {GameResource::Kind::sprite, "landmine", "sprites/landmine-spr.txt"},
    {GameResource::Kind::sprite, "tuvane", "sprites/tuvane-spr.txt"},
    {GameResource::Kind::sprite, "pellix", "sprites/pellix-spr.txt"},
    {GameResource::Kind::sprite, "borzan", "sprites/borzan-spr.txt"},
    {GameResource::Kind::sprite, "pellixpowercell", "sprites/pellix-power-cell-spr.txt"},
    {GameResource::Kind::sprite, "mortar", "sprites/mortar-spr.txt"},
    {GameResource::Kind::sprite, "titlescreenimage", "sprites/title-screen-spr.txt"},
    {GameResource::Kind::sound, "gun-shot", "sounds/gun-shot.wav"},
    {GameResource::Kind::sound, "gun-impact", "sounds/gun-impact.wav"},
    {GameResource::Kind::sound, "cannon-shot", "sounds/cannon-shot.wav"},
    {GameResource::Kind::sound, "chopper-props", "sounds/chopper-props.wav"},
    {GameResource::Kind::sound, "power-up-get", "sounds/power-up-get.wav"},
    {GameResource::Kind::music, "tank-dat-beat", "sounds/tank-dat-beat.wav"},
};

// Worked out from the array, so adding or removing an entry needs no other change. It has to be
// done here: the header declares the array without a size, and sizeof cannot be applied to it
// there.
const int gameResourceCount = static_cast<int>(sizeof(gameResources) / sizeof(gameResources[0]));

namespace {

int load(const GameResource& resource) {
    qv::ResourceManager& resources = qv::ResourceManager::getInstance();
    switch (resource.kind) {
    case GameResource::Kind::sprite:
        return resources.loadSprite(resource.file, resource.label);
    case GameResource::Kind::sound:
        return resources.loadSound(resource.file, resource.label);
    case GameResource::Kind::music:
        return resources.loadMusic(resource.file, resource.label);
    }
    // Reached only by a kind outside the three enumerators. Being other than 0, it counts as a
    // failed load.
    return -1;
}

// For "sprites/jeep-spr.txt" the last slash is at 7, so the name starts at 8: "jeep-spr.txt".
// Without a slash, npos + 1 wraps round to 0 and the whole path is returned.
std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

void loadResources(const std::string& dataDirectory) {
    for (int i = 0; i < gameResourceCount; ++i) {
        // A copy, because the table is const and the file pointer is about to be changed.
        GameResource resource = gameResources[i];
        const std::string path = dataDirectory.empty() ? resource.file : dataDirectory + "/" + resource.file;
        // Only borrows path's characters, so path must outlive the call of load; both end with
        // this turn of the loop.
        resource.file = path.c_str();
        if (load(resource) == 0) {
            qv::LogManager::getInstance().logMessage("Successfully loaded %s.",
                                                     fileNameOf(gameResources[i].file).c_str());
        }
    }
}
